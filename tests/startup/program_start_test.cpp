// The whole program as it starts: Main finds the game folder, opens the main window
// without waiting, and the program runs until its last window has closed.

#include "app/program.h"
#include "forms/form.h"
#include "forms/widget_access.h"
#include "startup/folder_stores.h"
#include "tests/editor/main_window_access.h"
#include "tests/forms/gui_helpers.h"
#include "tests/forms/scripted_message_boxes.h"
#include "tests/platform/registry_sandbox.h"
#include "tests/startup/folder_dialog_answers.h"
#include "tests/support/fixture_writer.h"

#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>

namespace {

using testing_support::TempFolder;

// The path must not be empty, because pop_back removes the last character unchecked. GamePath()
// results end in a backslash, so this strips it.
std::string WithoutTrailingBackslash(std::string path) {
    path.pop_back();
    return path;
}

// Each test gets a program folder and a game folder. The game folder holds an empty executable, a
// saved-games file of three records and an opponent list of five. The registry sandbox is declared
// first, so it is built before the other members and destroyed after them.
class ProgramStartTest : public ::testing::Test {
protected:
    ProgramStartTest() {
        game.Write("carma2.exe", "");
        game.Write("data/savedgames.ars",
                   testing_support::SavedGamesFileBytes({testing_support::MakeRecord(1),
                                                         testing_support::MakeRecord(2),
                                                         testing_support::MakeRecord(3)}));
        game.Write("data/Opponent.txt", testing_support::NumberedOpponentList(5));
    }

    std::string GameFolder() const { return WithoutTrailingBackslash(game.GamePath()); }
    std::string ProgramFolder() const { return WithoutTrailingBackslash(program.GamePath()); }
    // Writes the settings file the way the start-up search reads it: CRLF line ends, and the
    // folder under [INFO] CarmageddonPath. Callers pass the folder without its trailing backslash.
    void RememberInSettingsFile(const std::string& folder) const {
        program.Write("Velkaro.ini", "[INFO]\r\nCarmageddonPath=" + folder + "\r\n");
    }

    testing_support::RegistrySandbox registry{{startup::OwnRegistryKey}};
    TempFolder program;
    TempFolder game;
    // State, Stores and Boxes serve every call of app::Main in a test. Tests that start twice use
    // a fresh modStructure for the second start but keep the same Stores.
    store::modStructure State;
    startup::FolderStores Stores;
    gui_testing::ScriptedMessageBoxes Boxes;
};

TEST_F(ProgramStartTest, MainShowsTheMainWindowWithoutWaitingAndTheProgramEndsWithIt) {
    RememberInSettingsFile(GameFolder());
    // Main returns before any event loop runs. By then the window is visible and the state already
    // holds the folder with its trailing backslash and the three saved games.
    const auto window = app::Main(State, ProgramFolder(), platform::SystemFileServices(), Stores);
    EXPECT_TRUE(forms::WidgetOf(*window)->isVisible()) << "Main has returned with the window open";
    EXPECT_EQ(State.GamePath, game.GamePath());
    EXPECT_EQ(State.SavedGameCount, 3);

    bool runningWhileOpen = false;
    // The timer fires only once the loop started by RunProgramWithWatchdog is running. So it sees
    // the window during the run, and closing it is what lets the loop end with code 0.
    QTimer::singleShot(0, [&] {
        runningWhileOpen = forms::WidgetOf(*window)->isVisible();
        forms::WidgetOf(*window)->close(); // as the title bar's close button does
    });
    EXPECT_EQ(gui_testing::RunProgramWithWatchdog(), 0);
    EXPECT_TRUE(runningWhileOpen);
    EXPECT_FALSE(forms::WidgetOf(*window)->isVisible());
}

TEST_F(ProgramStartTest, AFirstStartFromNothingAsksOnceAndTheNextStartFindsTheFolder) {
    // Neither the sandbox's registry folder nor a settings file exists yet, so Main has no place
    // to find the folder and must ask.
    ASSERT_FALSE(std::filesystem::exists(registry.ConfigFolder() / "velkaro"));
    ASSERT_FALSE(program.Exists("Velkaro.ini"));

    startup_testing::AnswerFolderQuestion(Boxes, startup_testing::ConfirmFolder(GameFolder()));
    const auto first = app::Main(State, ProgramFolder(), platform::SystemFileServices(), Stores);
    EXPECT_TRUE(forms::WidgetOf(*first)->isVisible());
    EXPECT_EQ(State.GamePath, game.GamePath());
    // With three records in the saved-games file, the current game number comes out as 3.
    EXPECT_EQ(State.CurrentGameNumber, 3);
    EXPECT_FALSE(program.Exists("Velkaro.ini")) << "the registry remembers it";
    // Clicking the main window's Done button ends the first run.
    QTimer::singleShot(0,
                       [&] { forms::WidgetOf(*editor::frmMainAccess(*first).cmdDone())->click(); });
    EXPECT_EQ(gui_testing::RunProgramWithWatchdog(), 0);

    store::modStructure next; // no question scripted: none may come
    // This start reads the folder the first start stored in the registry, so it needs no answer.
    const auto second = app::Main(next, ProgramFolder(), platform::SystemFileServices(), Stores);
    EXPECT_TRUE(forms::WidgetOf(*second)->isVisible());
    EXPECT_FALSE(next.GamePathMissing);
    EXPECT_EQ(next.GamePath, game.GamePath());
    EXPECT_EQ(next.CurrentGameNumber, 3);
    second->Close();
}

TEST_F(ProgramStartTest, AStaleFolderInTheSettingsFileIsAskedForOnlyOnce) {
    const TempFolder elsewhere;
    // The settings file names a folder that exists but has no game in it. The first start
    // therefore asks, and the pick must replace that stale name, since the settings file is read
    // first. The second start, with no answer scripted, shows that it was replaced.
    RememberInSettingsFile(WithoutTrailingBackslash(elsewhere.GamePath()));

    startup_testing::AnswerFolderQuestion(Boxes, startup_testing::ConfirmFolder(GameFolder()));
    const auto first = app::Main(State, ProgramFolder(), platform::SystemFileServices(), Stores);
    EXPECT_TRUE(forms::WidgetOf(*first)->isVisible());
    first->Close();

    store::modStructure next;
    const auto second = app::Main(next, ProgramFolder(), platform::SystemFileServices(), Stores);
    EXPECT_TRUE(forms::WidgetOf(*second)->isVisible());
    EXPECT_EQ(next.GamePath, game.GamePath());
    second->Close();
}

TEST_F(ProgramStartTest, GivingUpEndsTheProgramWithoutEverShowingTheMainWindow) {
    // After giving up, Main still returns a window but never shows it. With no window open, the
    // event loop ends at once.
    startup_testing::AnswerFolderQuestion(Boxes, startup_testing::GiveUp(Boxes));
    const auto window = app::Main(State, ProgramFolder(), platform::SystemFileServices(), Stores);
    EXPECT_FALSE(forms::WidgetOf(*window)->isVisible());
    EXPECT_EQ(gui_testing::RunProgramWithWatchdog(), 0) << "no window keeps it running";
    EXPECT_FALSE(forms::WidgetOf(*window)->isVisible());
}

// Watches the writes of the folder, and refuses them when told to.
class WatchedWrites : public startup::FolderStores {
public:
    // Each write is logged before refuse is checked, so a refused write still shows in writes.
    // When refuse is set, the base store is never reached.
    bool WriteIniString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& settingsFile) override {
        writes.push_back("settings file " + key + " = " + value);
        return !refuse && FolderStores::WriteIniString(section, key, value, settingsFile);
    }
    bool SaveRegistryString(platform::RegistryKey root, const std::string& subKey,
                            const std::string& valueName, const std::string& data) override {
        writes.push_back("registry " + valueName + " = " + data);
        return !refuse && FolderStores::SaveRegistryString(root, subKey, valueName, data);
    }

    std::vector<std::string> writes;
    bool refuse = false;
};

TEST_F(ProgramStartTest, ThePickedFolderIsRememberedThroughThePlacesMainWasGiven) {
    WatchedWrites watched;
    startup_testing::AnswerFolderQuestion(Boxes, startup_testing::ConfirmFolder(GameFolder()));
    const auto window = app::Main(State, ProgramFolder(), platform::SystemFileServices(), watched);
    EXPECT_TRUE(forms::WidgetOf(*window)->isVisible());
    // With no settings file present and the registry taking the folder, the settings file is
    // neither written nor created.
    EXPECT_EQ(watched.writes,
              std::vector<std::string>{"registry CarmageddonPath = " + GameFolder()});
    window->Close();
}

// Neither place takes the folder: each start asks for it, and says once, after it was
// chosen, that it could not be remembered and where it was tried; the start goes on.
TEST_F(ProgramStartTest, AFolderNeitherPlaceTakesIsReportedOnceAfterItWasChosen) {
    WatchedWrites refusing;
    refusing.refuse = true;
    // Lines in the message are separated by a lone '\r'. The report names both places tried, the
    // settings file being the program folder plus the file name.
    const std::string notRemembered =
        "Velkaro could not remember this folder, so it will ask for it again at its next "
        "start.\r\rIt tried the registry value CarmageddonPath under "
        "HKEY_LOCAL_MACHINE\\Software\\Brindlecrest\\Velkaro\rand the settings file " +
        ProgramFolder() + "\\Velkaro.ini.";
    // The same refusing stores serve both starts. Clearing writes each time shows that each start
    // makes its own two attempts, registry first and then the settings file.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        store::modStructure state;
        refusing.writes.clear();
        startup_testing::AnswerFolderQuestion(Boxes, startup_testing::ConfirmFolder(GameFolder()));
        // The report has only an OK button and the program's name as its title.
        Boxes.Expect(notRemembered, forms::MsgBoxButtons::OK, "Velkaro", forms::MsgBoxResult::OK);
        const auto window =
            app::Main(state, ProgramFolder(), platform::SystemFileServices(), refusing);
        EXPECT_TRUE(forms::WidgetOf(*window)->isVisible());
        EXPECT_EQ(state.GamePath, game.GamePath());
        EXPECT_EQ(refusing.writes,
                  (std::vector<std::string>{"registry CarmageddonPath = " + GameFolder(),
                                            "settings file CarmageddonPath = " + GameFolder()}));
        window->Close();
    }
}

// Places that fail in a way nobody foresaw, as when memory runs out.
class FailingStores : public startup::FolderStores {
public:
    // Every settings-file read throws std::bad_alloc, which the search does not handle itself. The
    // registry methods stay the real ones.
    std::string GetIniString(const std::string&, const std::string&, const std::string&) override {
        throw std::bad_alloc();
    }
};

TEST_F(ProgramStartTest, AnUnforeseenFailureIsReportedAndTheProgramEndsWithoutAWindow) {
    RememberInSettingsFile(GameFolder());
    FailingStores failing;
    // Main catches the exception, shows it as error 1000 under the title "An error occured", and
    // returns a null window.
    Boxes.Expect("1000 There is not enough memory", forms::MsgBoxButtons::OK, "An error occured",
                 forms::MsgBoxResult::OK);
    const auto window = app::Main(State, ProgramFolder(), platform::SystemFileServices(), failing);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(gui_testing::RunProgramWithWatchdog(), 0) << "no window keeps it running";
}

} // namespace
