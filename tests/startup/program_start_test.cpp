// The whole program as it starts: Main finds the game folder, opens the main window
// without waiting, and the program runs until its last window has closed.

#include "app/program.h"
#include "forms/form.h"
#include "startup/folder_stores.h"
#include "tests/forms/gui_helpers.h"
#include "tests/forms/scripted_message_boxes.h"
#include "tests/platform/registry_sandbox.h"
#include "tests/support/fixture_writer.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::TempFolder;

std::string WithoutTrailingBackslash(std::string path) {
    path.pop_back();
    return path;
}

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
    void RememberInSettingsFile(const std::string& folder) const {
        program.Write("Velkaro.ini", "[INFO]\r\nCarmageddonPath=" + folder + "\r\n");
    }

    testing_support::RegistrySandbox registry{{startup::OwnRegistryKey}};
    TempFolder program;
    TempFolder game;
    store::modStructure State;
    gui_testing::ScriptedMessageBoxes Boxes;
};

TEST_F(ProgramStartTest, MainShowsTheMainWindowWithoutWaitingAndTheProgramEndsWithIt) {
    RememberInSettingsFile(GameFolder());
    const auto window = app::Main(State, ProgramFolder(), platform::SystemFileServices());
    EXPECT_TRUE(window->isVisible()) << "Main has returned with the window open";
    EXPECT_EQ(State.GamePath, game.GamePath());
    EXPECT_EQ(State.SavedGameCount, 3);

    bool runningWhileOpen = false;
    QTimer::singleShot(0, [&] {
        runningWhileOpen = window->isVisible();
        window->close(); // as the title bar's close button does
    });
    EXPECT_EQ(gui_testing::RunProgramWithWatchdog(), 0);
    EXPECT_TRUE(runningWhileOpen);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
