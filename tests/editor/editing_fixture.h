#pragma once
// A main window over a real game folder: saved games written by our fixture writer,
// loaded by the store and shown the way the window's start shows them.

#include "editor/frmMain.h"
#include "forms/message_box.h"
#include "tests/editor/main_window_access.h"
#include "tests/forms/scripted_message_boxes.h"
#include "tests/support/failing_file_services.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace editor_testing {

class EditingTest : public ::testing::Test {
protected:
    EditingTest();

    // Record n of the fixture: named "Racer<n>", money 100 n, level n % 30 + 1.
    static store::SavedGameRecord Game(int n);
    // Writes saved games 1 to count and twelve opponents, loads them and starts a
    // fresh main window on them: the list from the newest saved game, line 1 selected.
    void Start(int count);
    // The main window of the last Start (before any, one made on the fixture's state).
    editor::frmMain& Window() const { return *window_; }
    // Its controls, state and procedures.
    editor::frmMainAccess Form() const { return editor::frmMainAccess(*window_); }

    std::string FileBytes() const;
    std::string RecordOnDisk(int n) const;
    // The record numbers the six lines show, 0 for a hidden line.
    std::vector<int> ShownRecords() const;
    // The one line in the selection colours while the others are in the plain ones;
    // 0 when that is not so.
    int MarkedLine() const;

    void ExpectApplyQuestion(forms::MsgBoxResult answer);
    void ExpectWriteFailure();
    // The game's data folder vanishes (with the file in it), and comes back.
    void TakeDataFolderAway() const;
    void BringDataFolderBack() const;

    // Edits the money the way the user does: the box's whole text replaced by `text`.
    void TypeMoney(const std::string& text);
    void TypeName(const std::string& text);

    testing_support::TempFolder folder;
    store::modStructure State;
    gui_testing::ScriptedMessageBoxes Boxes;
    // The real disk, until a test makes it fail.
    testing_support::FailingFileServices Disk{platform::SystemFileServices()};
    std::string Original; // the file as Start wrote it
    // The real registry and settings file, unless a test watches them.
    startup::FolderStores Stores;

private:
    std::unique_ptr<editor::frmMain> window_ =
        std::make_unique<editor::frmMain>(State, Disk, Stores);
};

} // namespace editor_testing
