// The Edit menu: the working copy as a new saved game at the end of the file, and
// the removal of the shown saved game. Both write the file first and reload
// everything only once it is written; a write that fails leaves the file, the window
// and the pending edits as they were, and the user is told. Only a file that another
// program changed since the load is loaded again after a refused write.

#include "editor/frmMain.h"
#include "editor/saved_games_read.h"
#include "editor/write_failure.h"
#include "forms/message_box.h"
#include "store/load_saved_games.h"
#include "store/saved_game_writes.h"

namespace editor {

namespace {

void Tell(const std::string& message) {
    forms::MsgBox(message, forms::MsgBoxButtons::OK, WriteTitle);
}

bool Confirmed(const std::string& question) {
    return forms::MsgBox(question, forms::MsgBoxButtons::YesNo, WriteTitle) ==
           forms::MsgBoxResult::Yes;
}

// Tells the user why a write failed, in the system's words. True when the file was
// refused because another program changed it since the load: it is then loaded again.
bool ToldWhyNotWritten(const std::string& failed, const std::string& file,
                       const store::WriteResult& written, const std::string& stillShown) {
    std::string then = "The file is as it was.";
    if (written.fileChanged)
        then += " The saved games are loaded again from it.";
    else
        then += stillShown;
    if (written.status.Kind() == platform::FailureKind::Busy)
        then += " Try again once the other program is done.";
    TellNotWritten(failed, file, written, then);
    return written.fileChanged;
}

} // namespace

void frmMain::mnuNewSave_Click() {
    // The loader reads no more than this; a saved game beyond it would never show.
    if (State.SavedGameCount >= store::MaxSavedGames) {
        Tell("The saved-game file already holds " + std::to_string(store::MaxSavedGames) +
             " saved games, the most that can be shown.\rRemove one before creating another.");
        return;
    }
    if (!Confirmed("Create New SavedGame?"))
        return;
    StoreOpponentCars();
    const store::WriteResult written = store::AppendSavedGame(State, State.CurrentGame, Files);
    // A failure keeps the window and its edits, unless the file changed meanwhile.
    if (written ||
        ToldWhyNotWritten("The new saved game could not be written to", State.SavedGamesFile,
                          written, " Your changes are still shown."))
        ReloadSavedGames();
}

// A failure of the reload ends the handler; its guard reports it.
void frmMain::ReloadSavedGames() {
    store::LoadSavedGames(State, Files);
    RequireSavedGamesRead(State);
    ShowSavedGameList(0);
    LoadCurrentGame(State.SavedGameCount);
    SavedGame_Click(1);
}

void frmMain::mnuRemove_Click() {
    if (State.SavedGameCount < 2)
        return;
    if (!Confirmed("Remove SavedGame?"))
        return;
    const std::int16_t removed = State.CurrentGameNumber;
    const store::WriteResult written = store::RemoveSavedGame(State, removed, Files);
    if (!written) {
        if (ToldWhyNotWritten("The saved game could not be removed from", State.SavedGamesFile,
                              written, ""))
            ReloadSavedGames();
        return;
    }
    // The record that line 1 showed before: the list keeps its place where it can.
    const auto top = static_cast<std::int16_t>(State.SelectedSlot + removed - 1);
    store::LoadSavedGames(State, Files);
    RequireSavedGamesRead(State);
    ShowSavedGameList(top);
    // The saved game that now bears the removed one's number; its edits are dropped.
    LoadCurrentGame(removed);
    if (State.SelectedSlot > State.SavedGameCount)
        State.SelectedSlot = State.SavedGameCount;
    SavedGame_Click(State.SelectedSlot);
}

} // namespace editor
