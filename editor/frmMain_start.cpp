// The window's start: asks for the game folder when none was found, remembers it and
// loads the game data, then shows the newest saved game. Any failure on the way is
// reported and closes the window before it was ever shown.

#include "editor/form_error.h"
#include "editor/frmMain.h"
#include "editor/saved_games_read.h"
#include "forms/event_guard.h"
#include "forms/message_box.h"
#include "platform/program_identity.h"
#include "startup/Misc.h"
#include "startup/folder_stores.h"
#include "startup/frmPath.h"
#include "store/load_saved_games.h"

namespace editor {

namespace {

constexpr char GameFolderNotFound[] =
    "Could not find Carmageddon 2 folder\r\rPlease Locate the Folder";

// Said once, after the folder was chosen: a player who may write neither place (the
// program in a protected folder, say) would otherwise be asked at every start
// without a word why.
std::string FolderNotRemembered(const std::string& settingsFile) {
    return std::string("Velkaro could not remember this folder, so it will ask for it again "
                       "at its next start.\r\rIt tried the registry value ") +
           startup::OwnRegistryValue + " under HKEY_LOCAL_MACHINE\\" + startup::OwnRegistryKey +
           "\rand the settings file " + settingsFile + ".";
}

} // namespace

void frmMain::Form_Load() {
    const bool started = forms::RunGuarded([this] {
        RecordLoaded = false;
        if (State.GamePathMissing) {
            forms::MsgBox(GameFolderNotFound, forms::MsgBoxButtons::OK, platform::ProgramTitle());
            startup::frmPath dialog(State, Files);
            dialog.ShowModal();
            if (State.GamePath == startup::GaveUpMarker) {
                Close();
                return;
            }
            if (!Stores.RememberPickedFolder(State.GamePath, State.SettingsFile))
                forms::MsgBox(FolderNotRemembered(State.SettingsFile), forms::MsgBoxButtons::OK,
                              platform::ProgramTitle());
            State.GamePath = startup::AddBackslash(State.GamePath);
            store::LoadSavedGames(State, Files);
        }
        RequireSavedGamesRead(State);
        if (State.SavedGameCount == 0)
            throw FormError(FailureNumber::NoSavedGame,
                            "There is no saved game in " + State.SavedGamesFile);
        State.CurrentGameNumber = 1;
        State.CurrentGame = State.SavedGames[1];
        ShowSavedGameList(0);
        ListOpponents();
        SavedGame_Click(1);
        UpButton->SetEnabled(false);
        cmdApply->SetEnabled(false);
    });
    if (!started)
        Close();
}

void frmMain::ReportFailure(const FormError& failure) {
    forms::ReportFailure(failure.Number(), failure.Description());
}

} // namespace editor
