/*
 * Turns a failed read of the saved-game file into a FormError naming the file and giving the
 * read's reason.
 */
#include "editor/saved_games_read.h"

#include "editor/form_error.h"

namespace editor {

void RequireSavedGamesRead(const store::modStructure& state) {
    if (!state.SavedGamesFileRead)
        throw FormError(FailureNumber::SavedGamesUnreadable,
                        "The saved games could not be read from " + state.SavedGamesFile + "\r" +
                            state.SavedGamesFileRead.Reason());
}

} // namespace editor
