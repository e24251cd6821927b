#pragma once
// A main window over a fresh shared state, with message boxes scripted per test.

#include "editor/frmMain.h"
#include "tests/editor/main_window_access.h"
#include "tests/forms/scripted_message_boxes.h"

#include <QColor>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace editor_testing {

class MainWindowTest : public ::testing::Test {
protected:
    // Loads a record into the editors as saved game 1, so that later edits count.
    void ShowRecord(const store::SavedGameRecord& record);
    // Opponents named Opponent0, Opponent1, ... listed on the car boxes.
    void ListOpponents(int count);
    // Saved games 1 to count, built with the list entries.
    void LoadSavedGames(int count);

    bool ApplyEnabled() const { return Form.cmdApply()->Enabled(); }

    store::modStructure State;
    gui_testing::ScriptedMessageBoxes Boxes;
    startup::FolderStores Stores;
    editor::frmMain Window{State, platform::SystemFileServices(), Stores};
    // Its controls, state and procedures.
    editor::frmMainAccess Form{Window};
};

// The colours of boxes 1 to 30 as letters: Y yellow, B blue, G dark green, ? other.
std::string LevelColors(const forms::ControlArray<forms::PictureBox>& boxes);
// What boxes 1 to 30 should show for a level and a maximum.
std::string ExpectedLevelColors(int level, int maximum);

// The indexes of the ticked boxes among 0 to 79.
std::vector<int> TickedCars(const editor::frmMainAccess& form);

// A press and release of a mouse button at a point of a control (its centre by default).
void Click(const forms::Control* control, Qt::MouseButton button = Qt::LeftButton,
           QPoint at = QPoint());
// A click on a button as the toolkit makes it (nothing for a disabled button).
void Press(const forms::CommandButton* button);
// The user chooses a menu item.
void Choose(const forms::MenuItem* item);
// Whether the window is on the screen.
bool Shown(const forms::Form& form);

} // namespace editor_testing
