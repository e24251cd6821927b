// The six lines of the saved-game list, newest saved game first.

#include "editor/form_error.h"
#include "editor/frmMain.h"
#include "editor/saved_game_lines.h"

namespace editor {

// A top of 0, or one beyond the count, becomes the count, the newest: with 9 saved games, top 0
// shows 9 down to 4.
void frmMain::ShowSavedGameList(std::int16_t top) {
    const std::int16_t count = State.SavedGameCount;
    RefillSavedGameLines(top == 0 || top > count ? count : top);
    const bool canScroll = count >= SavedGamesToScroll;
    UpButton->SetEnabled(canScroll);
    DownButton->SetEnabled(canScroll);
}

void frmMain::RefillSavedGameLines(std::int16_t top) {
    for (int line = 1; line <= ListLineCount; ++line)
        SavedGame(line)->SetVisible(false);
    // The lines are hidden before the check, so a throw leaves the list empty; SavedGameList is
    // indexed by record number.
    if (top < 1 || top > State.SavedGameCount ||
        static_cast<std::size_t>(top) >= State.SavedGameList.size())
        throw FormError(FailureNumber::NoSavedGameToShow, "There is no saved game to show");
    for (int line = 1; line <= ListLineCount; ++line) {
        const int recordNumber = top - (line - 1);
        if (recordNumber < 1)
            break;
        SavedGame(line)->SetCaption(LineCaption(
            recordNumber, State.SavedGameList[static_cast<std::size_t>(recordNumber)].Text()));
        SavedGame(line)->SetVisible(true);
    }
}

} // namespace editor
