// The apply step: the one place where an edited saved game is written back.

#include "editor/frmMain.h"
#include "editor/write_failure.h"
#include "forms/message_box.h"
#include "store/saved_game_list.h"
#include "store/saved_game_writes.h"

namespace editor {

bool frmMain::AskApplyChanges() {
    if (!RecordChanged)
        return true;
    if (forms::MsgBox("Apply Changes?", forms::MsgBoxButtons::YesNo, WriteTitle) !=
        forms::MsgBoxResult::Yes)
        return true;
    StoreOpponentCars();
    const std::int16_t number = State.CurrentGameNumber;
    // The stored copy and the list follow the file only once the record is in it, so
    // they never show unsaved values as saved.
    const store::WriteResult written =
        store::WriteSavedGame(State, number, State.CurrentGame, Files);
    if (!written) {
        TellNotWritten("The changes could not be written to", State.SavedGamesFile, written,
                       written.fileChanged
                           ? "The saved games are loaded again from the file; your changes are "
                             "dropped."
                           : "Your changes are still shown: press Apply to try again, or Default "
                             "to drop them.");
        if (written.fileChanged)
            ReloadSavedGames();
        return false;
    }
    State.SavedGames.at(static_cast<std::size_t>(number)) = State.CurrentGame;
    store::BuildSavedGameList(State);
    ShowSavedGameList(0);
    return true;
}

} // namespace editor
