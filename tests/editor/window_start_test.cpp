// The main window's start: straight onto the newest saved game when the game folder
// is known; otherwise the message, the folder dialog, the folder remembered and
// loaded; and the failure path, which closes the window before it is ever shown.

#include "editor/form_error.h"
#include "forms/widget_access.h"
#include "platform/settings_file.h"
#include "startup/Misc.h"
#include "startup/Registry.h"
#include "startup/folder_stores.h"
#include "startup/frmPath.h"
#include "store/load_saved_games.h"
#include "tests/editor/editing_fixture.h"
#include "tests/editor/main_window_fixture.h"
#include "tests/platform/registry_sandbox.h"
#include "tests/startup/folder_dialog_answers.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/game_folder.h"
#include "tests/support/system_reasons.h"

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#ifdef _WIN32
#include <windows.h>
#endif

namespace editor_testing {
namespace {

using forms::MsgBoxButtons;
using forms::MsgBoxResult;

// Title that every failure message box in these tests is expected to carry, spelled exactly as the
// form shows it.
constexpr char FailureTitle[] = "An error occured";

#ifdef _WIN32
// While it lives, the registry refuses to create the program's key: the key above it
// (in the 32-bit view, where the program writes) denies everyone new subkeys. At the
// end the denial goes and the key above is removed.
class RefusedRegistryKey {
public:
    // Opens or creates the parent key in the 32-bit view with full access, then sets a DACL whose
    // first entry denies Everyone KEY_CREATE_SUB_KEY and whose second allows Everyone
    // KEY_ALL_ACCESS. Windows checks entries in order, so creating the program's key under the
    // parent fails while other access is allowed.
    RefusedRegistryKey() {
        EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, parent_.c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
        SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
        AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone_);
        InitializeAcl(acl(), sizeof(aclBytes_), ACL_REVISION);
        AddAccessDeniedAce(acl(), ACL_REVISION, KEY_CREATE_SUB_KEY, everyone_);
        AddAccessAllowedAce(acl(), ACL_REVISION, KEY_ALL_ACCESS, everyone_);
        SetDacl(acl());
    }
    // The handle was opened with full access before the DACL changed, so the same handle can still
    // write the DACL back to none. That happens before the handle is closed and the parent
    // deleted.
    ~RefusedRegistryKey() {
        SetDacl(nullptr); // no list: everyone may do everything again
        RegCloseKey(key_);
        RegDeleteKeyExA(HKEY_LOCAL_MACHINE, parent_.c_str(), KEY_WOW64_32KEY, 0);
        FreeSid(everyone_);
    }
    RefusedRegistryKey(const RefusedRegistryKey&) = delete;
    RefusedRegistryKey& operator=(const RefusedRegistryKey&) = delete;

private:
    // The key above the program's own.
    const std::string parent_ = [] {
        // Cuts at the last backslash, dropping it and what follows: a key "Software\A\B" gives
        // "Software\A".
        const std::string own = startup::OwnRegistryKey;
        return own.substr(0, own.rfind('\\'));
    }();

    PACL acl() { return reinterpret_cast<PACL>(aclBytes_); }
    // Builds an absolute descriptor that holds only a DACL. TRUE marks the DACL present, so a null
    // list means a null DACL, which grants all access.
    void SetDacl(PACL list) {
        SECURITY_DESCRIPTOR descriptor;
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE);
        EXPECT_EQ(RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, &descriptor), ERROR_SUCCESS);
    }

    HKEY key_ = nullptr;
    PSID everyone_ = nullptr;
    // Raw storage for the ACL, aligned to DWORD as the ACL header needs. It has room for the
    // header and both entries for the one-subauthority world SID.
    alignas(DWORD) unsigned char aclBytes_[256] = {};
};
#endif

// While it lives, the program's registry value cannot be written.
class RefusedRegistryWrites {
public:
    // On Windows the registry argument is unused: constructing refused_ is what denies creation of
    // the program's key, for as long as this object lives.
    explicit RefusedRegistryWrites(const testing_support::RegistrySandbox& registry) {
#ifdef _WIN32
        static_cast<void>(registry);
#else
        // Where the registry file's folder should be, a file: nothing can be written there.
        std::filesystem::create_directories(registry.ConfigFolder());
        std::ofstream(registry.ConfigFolder() / "velkaro") << "in the way";
#endif
    }

private:
#ifdef _WIN32
    const RefusedRegistryKey refused_;
#endif
};

// Puts the settings file in a temporary program folder apart from the game folder, so whether
// start-up wrote it can be checked by whether the file exists.
class WindowStartTest : public EditingTest {
protected:
    WindowStartTest() { State.SettingsFile = program.GamePath() + "Velkaro.ini"; }

    // Lays out a game folder: an empty carma2.exe, a saved-game file with records Game(1) to
    // Game(savedGames), newest last, and an opponent list of `opponents` numbered names. Zero
    // saved games writes a file holding no record.
    void WriteGame(int savedGames, int opponents = 12) {
        folder.Write("carma2.exe", "");
        std::vector<store::SavedGameRecord> records;
        for (int n = 1; n <= savedGames; ++n)
            records.push_back(Game(n));
        folder.Write(testing_support::SavedGamesPath,
                     testing_support::SavedGamesFileBytes(records));
        folder.Write(testing_support::OpponentPath,
                     testing_support::NumberedOpponentList(opponents));
    }

    // What start-up leaves when it found the folder: the game data loaded from it.
    void FoundByStartUp() { store::LoadSavedGames(State, Disk); }

    // What start-up leaves when it found none; `answer` then acts in the folder dialog.
    void NotFoundByStartUp(const startup_testing::FolderDialogAnswer& answer) {
        // Mirrors start-up's state when no folder was found, so Show goes through the folder
        // dialog. The answer is registered before Show opens that dialog.
        State.GamePath.clear();
        State.GamePathMissing = true;
        startup_testing::AnswerFolderQuestion(Boxes, answer);
    }

    // The game folder without its trailing separator, as a user would type it: a GamePath ending
    // in one separator loses only that character.
    std::string GameFolder() const {
        const std::string path = folder.GamePath();
        return path.substr(0, path.size() - 1);
    }
    // nullopt when the value cannot be read, which these tests take to mean nothing was written to
    // the registry.
    std::optional<std::string> RegistryValue() const {
        std::string value;
        if (!startup::GetRegistryString(platform::HKeyLocalMachine, startup::OwnRegistryKey,
                                        startup::OwnRegistryValue, value))
            return std::nullopt;
        return value;
    }
    std::string SettingsValue() const {
        return startup::GetIniString(startup::SettingsSection, startup::SettingsKey,
                                     State.SettingsFile);
    }

    testing_support::RegistrySandbox registry{{startup::OwnRegistryKey}};
    testing_support::TempFolder program;
};

TEST_F(WindowStartTest, AKnownFolderOpensOnTheNewestSavedGameWithoutAskingOrWriting) {
    struct Case {
        int savedGames;
        bool downEnabled;
    };
    for (const Case c : {Case{6, false}, Case{7, true}}) {
        SCOPED_TRACE(c.savedGames);
        store::modStructure state;
        state.GamePath = folder.GamePath();
        state.SettingsFile = State.SettingsFile;
        WriteGame(c.savedGames);
        store::LoadSavedGames(state, Disk);
        editor::frmMain form(state, Disk, Stores);
        const editor::frmMainAccess access(form);

        ASSERT_TRUE(form.Show());
        EXPECT_TRUE(Shown(form));
        EXPECT_EQ(access.LineRecordNumber(1), c.savedGames);
        EXPECT_EQ(state.SelectedSlot, 1);
        EXPECT_EQ(state.CurrentGameNumber, c.savedGames);
        EXPECT_EQ(access.txtMoney()->Text(), std::to_string(100 * c.savedGames));
        EXPECT_FALSE(access.UpButton()->Enabled());
        EXPECT_EQ(access.DownButton()->Enabled(), c.downEnabled);
        EXPECT_FALSE(access.cmdApply()->Enabled());
        EXPECT_TRUE(access.RecordLoaded());
        EXPECT_FALSE(access.RecordChanged());
        EXPECT_TRUE(access.chkOpponentsCar(11)->Visible());
        EXPECT_EQ(access.chkOpponentsCar(11)->Caption(), "Opponent11");
        EXPECT_FALSE(access.chkOpponentsCar(12)->Visible());
        form.Close();
    }
    EXPECT_FALSE(RegistryValue());
    EXPECT_FALSE(program.Exists("Velkaro.ini"));
}

// Space on the focused control then ticks a car; it must not lower the skill.
TEST_F(WindowStartTest, TheFocusStartsOnTheFirstCarOfTheTabOrder) {
    WriteGame(3);
    FoundByStartUp();
    ASSERT_TRUE(Window().Show());
    QWidget* window = forms::WidgetOf(Window());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_EQ(QApplication::focusWidget(), forms::WidgetOf(*Form().chkOpponentsCar(0)));
    const std::int32_t skill = State.CurrentGame.Skill();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(Form().chkOpponentsCar(0)->Value(), 1);
    EXPECT_EQ(State.CurrentGame.Skill(), skill);
    Window().Close();
}

// Each case breaks the game folder in one way, loads it into a fresh state and expects Show to
// raise one OK box titled FailureTitle, whose text is the failure number, a blank and the
// description. Show must then return false without the window ever appearing or staying open. The
// cases share one folder and run in order, so each prepare rewrites or removes what it needs.
TEST_F(WindowStartTest, AFailureIsReportedByNumberAndDescriptionAndTheWindowNeverShows) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string message;
    };
    // Built with backslashes from the game path, as the messages name it. An empty file and a
    // missing data folder both give 1004 for this path.
    const std::string savedGamesFile = folder.GamePath() + "data\\savedgames.ars";
    const Case cases[] = {
        {"an empty saved-game file", [this] { WriteGame(0); },
         "1004 There is no saved game in " + savedGamesFile},
        {"no data folder", [this] { std::filesystem::remove_all(folder.Path("data")); },
         "1004 There is no saved game in " + savedGamesFile},
        {"more opponents than car boxes", [this] { WriteGame(3, 81); },
         "1002 The game lists 81 opponents; at most 80 can be shown"},
        {"no opponent list",
         [this] {
             WriteGame(3);
             std::filesystem::remove(folder.Path(testing_support::OpponentPath));
         },
         "1003 The opponent list " + folder.GamePath() +
             "data\\Opponent.txt is missing or holds no opponent"},
        {"a folder where the saved-game file should be",
         [this] {
             WriteGame(3);
             std::filesystem::remove(folder.Path(testing_support::SavedGamesPath));
             std::filesystem::create_directories(folder.Path(testing_support::SavedGamesPath));
         },
         "1005 The saved games could not be read from " + savedGamesFile + "\r" +
             testing_support::FolderAsFileReason()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        store::modStructure state;
        state.GamePath = folder.GamePath();
        store::LoadSavedGames(state, Disk);
        editor::frmMain form(state, Disk, Stores);
        Boxes.Expect(c.message, MsgBoxButtons::OK, FailureTitle, MsgBoxResult::OK);
        EXPECT_FALSE(form.Show());
        EXPECT_FALSE(Shown(form));
        EXPECT_FALSE(form.IsOpen());
    }

    // An empty description still follows the number and one blank.
    Boxes.Expect("1000 ", MsgBoxButtons::OK, FailureTitle, MsgBoxResult::OK);
    // The Unexpected failure number appears as 1000 in the box text.
    Form().ReportFailure(editor::FormError(editor::FailureNumber::Unexpected, ""));
}

// Both ways out of the folder dialog, the give-up answer and closing its window, must leave
// GamePath as "EXIT" and keep the window from showing. Neither the registry nor the settings file
// may be written.
TEST_F(WindowStartTest, GivingUpInTheFolderDialogEndsUnseenAndWritesNothing) {
    const startup_testing::FolderDialogAnswer ways[] = {
        startup_testing::GiveUp(Boxes),
        [](startup::frmPath& dialog) { forms::WidgetOf(dialog)->close(); }, // the close box
    };
    WriteGame(3);
    for (const auto& giveUp : ways) {
        editor::frmMain form(State, Disk, Stores);
        NotFoundByStartUp(giveUp);
        EXPECT_FALSE(form.Show());
        EXPECT_FALSE(Shown(form));
        EXPECT_FALSE(form.IsOpen());
        EXPECT_EQ(State.GamePath, "EXIT");
    }
    EXPECT_FALSE(RegistryValue());
    EXPECT_FALSE(program.Exists("Velkaro.ini"));
    EXPECT_FALSE(folder.Exists(testing_support::BackupPath)) << "nothing was loaded";
}

// The folder is typed once without and once with a trailing backslash. The registry keeps exactly
// what was typed, while GamePath equals folder.GamePath() both times and the three records load
// with the newest current.
TEST_F(WindowStartTest, AConfirmedFolderIsRememberedAsTypedAndLoadedWithOneBackslash) {
    WriteGame(3);
    for (const std::string& typed : {GameFolder(), GameFolder() + "\\"}) {
        SCOPED_TRACE(typed);
        editor::frmMain form(State, Disk, Stores);
        NotFoundByStartUp(startup_testing::ConfirmFolder(typed));
        ASSERT_TRUE(form.Show());
        EXPECT_EQ(RegistryValue(), typed);
        EXPECT_EQ(State.GamePath, folder.GamePath());
        EXPECT_EQ(State.SavedGameCount, 3);
        EXPECT_EQ(State.CurrentGameNumber, 3);
        EXPECT_TRUE(Shown(form));
        form.Close();
    }
    EXPECT_FALSE(program.Exists("Velkaro.ini")) << "the registry took it";
}

// When the registry key cannot be created, the confirmed folder goes to the settings file instead,
// exactly as typed, and the window still opens on it.
TEST_F(WindowStartTest, TheSettingsFileTakesTheFolderWhenTheRegistryRefusesIt) {
    WriteGame(3);
    const RefusedRegistryWrites refused(registry);
    NotFoundByStartUp(startup_testing::ConfirmFolder(GameFolder()));
    ASSERT_TRUE(Window().Show());
    EXPECT_FALSE(RegistryValue());
    EXPECT_EQ(SettingsValue(), GameFolder());
    EXPECT_EQ(State.GamePath, folder.GamePath());
}

// A standard user with the program in a protected folder may write neither place.
TEST_F(WindowStartTest, AFolderNeitherPlaceTakesIsReportedWithWhereItWasTriedAndLoaded) {
    WriteGame(3);
    const RefusedRegistryWrites refused(registry);
    // Where the settings file should be, a folder.
    std::filesystem::create_directories(program.Path("Velkaro.ini"));
    NotFoundByStartUp(startup_testing::ConfirmFolder(GameFolder()));
    // Expected before Show: when both stores refuse, one box names the registry value, its key and
    // the settings file path. Start-up then goes on to load the folder for this run.
    Boxes.Expect("Velkaro could not remember this folder, so it will ask for it again at its next "
                 "start.\r\rIt tried the registry value CarmageddonPath under "
                 "HKEY_LOCAL_MACHINE\\Software\\Brindlecrest\\Velkaro\rand the settings file " +
                     State.SettingsFile + ".",
                 MsgBoxButtons::OK, "Velkaro", MsgBoxResult::OK);
    ASSERT_TRUE(Window().Show());
    EXPECT_FALSE(RegistryValue());
    EXPECT_EQ(State.GamePath, folder.GamePath());
    EXPECT_EQ(State.SavedGameCount, 3);
}

// Even when the registry takes the folder, a CarmageddonPath line already in the settings file is
// overwritten in place with the new folder, keeping the other lines and their CR LF endings. A
// file without that key is not given one.
TEST_F(WindowStartTest, AValueInTheSettingsFileIsReplacedAndOtherwiseTheFileIsLeftAlone) {
    WriteGame(3);
    struct Case {
        std::string before;
        std::string after;
    };
    const std::string untouched = "[INFO]\r\nOther=1\r\n";
    const Case cases[] = {
        {"[INFO]\r\nCarmageddonPath=C:\\Wrong\r\nOther=1\r\n",
         "[INFO]\r\nCarmageddonPath=" + GameFolder() + "\r\nOther=1\r\n"},
        {untouched, untouched},
    };
    for (const Case& c : cases) {
        program.Write("Velkaro.ini", c.before);
        editor::frmMain form(State, Disk, Stores);
        NotFoundByStartUp(startup_testing::ConfirmFolder(GameFolder()));
        ASSERT_TRUE(form.Show());
        EXPECT_EQ(RegistryValue(), GameFolder());
        EXPECT_EQ(program.Read("Velkaro.ini"), c.after);
        form.Close();
    }
}

} // namespace
} // namespace editor_testing
