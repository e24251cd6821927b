// The Edit menu: a new saved game from the working copy, and the removal of the shown
// saved game, with where the selection lands and what a failing disk leaves behind.

#include "forms/widget_access.h"
#include "platform/file_lock.h"
#include "store/load_saved_games.h"
#include "store/modStructure.h"
#include "tests/editor/editing_fixture.h"
#include "tests/editor/main_window_fixture.h"
#include "tests/support/game_folder.h"
#include "tests/support/system_reasons.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace editor_testing {
namespace {

using forms::MsgBoxButtons;
using forms::MsgBoxResult;

constexpr char MenuTitle[] = "Writing Changes to File";

using FailingDisk = testing_support::FailingFileServices;
struct Fault {
    const char* name;
    std::function<void(FailingDisk&)> make;
    std::string reason; // what the system says
    std::string advice; // what the message adds after what became of the file
};

class EditMenuTest : public EditingTest {
protected:
    // The ways a write can fail: the data folder gone, the disk full part-way through
    // what is written, the writes not reaching the disk, or a new file not taking the
    // old one's place (only a removal writes one; a creation appends in place).
    std::vector<Fault> Faults(bool withRename) {
        const std::string injected = FailingDisk::InjectedFailure;
        std::vector<Fault> faults = {
            {"data folder gone", [this](FailingDisk&) { TakeDataFolderAway(); },
             testing_support::MissingFolderReason(), ""},
            {"disk full part-way", [](FailingDisk& disk) { disk.LimitWrites(808 / 2); }, injected,
             ""},
            {"flush fails", [](FailingDisk& disk) { disk.FailFlush(); }, injected, ""},
            // Another program keeps the writers' lock past the wait; the test's own lock is
            // let go once the write has given up.
            {"lock held elsewhere",
             [this](FailingDisk&) {
                 auto lock = platform::LockInPlace(folder.GamePath() + "data\\savedgames.ars");
                 ASSERT_TRUE(lock) << lock.status().Reason();
                 heldLock = std::make_unique<platform::FileLock>(std::move(*lock));
             },
             "Another program is changing " + folder.GamePath() + "data\\savedgames.ars.",
             " Try again once the other program is done."},
        };
        if (withRename)
            faults.push_back(
                {"rename fails", [](FailingDisk& disk) { disk.FailRename(); }, injected, ""});
        return faults;
    }

    std::unique_ptr<platform::FileLock> heldLock;

    void ExpectQuestion(const std::string& question, MsgBoxResult answer) {
        Boxes.Expect(question, MsgBoxButtons::YesNo, MenuTitle, answer);
    }
    void ExpectNotice(const std::string& notice) {
        Boxes.Expect(notice, MsgBoxButtons::OK, MenuTitle, MsgBoxResult::OK);
    }

    // The file's bytes if it held the fixture's saved games of these numbers.
    static std::string FileOf(const std::vector<int>& numbers) {
        std::vector<store::SavedGameRecord> records;
        for (int n : numbers)
            records.push_back(Game(n));
        return testing_support::SavedGamesFileBytes(records);
    }

    // A window of its own on `disk`, started on the fixture's saved games 1 to `count`
    // with the money of the shown one edited to `money`.
    std::unique_ptr<editor::frmMain> OpenEditedWindow(store::modStructure& state,
                                                      platform::FileServices& disk, int count,
                                                      const std::string& money) {
        state.GamePath = folder.GamePath();
        std::vector<int> numbers;
        for (int n = 1; n <= count; ++n)
            numbers.push_back(n);
        folder.Write(testing_support::SavedGamesPath, FileOf(numbers));
        folder.Write(testing_support::OpponentPath, testing_support::NumberedOpponentList(12));
        store::LoadSavedGames(state, disk);
        auto form = std::make_unique<editor::frmMain>(state, disk, Stores);
        EXPECT_TRUE(form->Show());
        QLineEdit* box = forms::WidgetOf(*editor::frmMainAccess(*form).txtMoney());
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(money));
        return form;
    }

    void BringDataFolderBackIfAway() {
        if (folder.Exists("data.away"))
            BringDataFolderBack();
        heldLock.reset();
    }

    // The window as the user sees it, to compare before and after a failure.
    struct Look {
        std::vector<int> lines;
        int marked;
        std::int16_t shown;
        std::string money;
        bool applyEnabled;
        bool operator==(const Look& other) const {
            return lines == other.lines && marked == other.marked && shown == other.shown &&
                   money == other.money && applyEnabled == other.applyEnabled;
        }
    };
    Look Seen() const {
        return {ShownRecords(), MarkedLine(), State.CurrentGameNumber, Form().txtMoney()->Text(),
                Form().cmdApply()->Enabled()};
    }
};

TEST_F(EditMenuTest, CreateAppendsTheWorkingCopyWithItsEditsAndShowsIt) {
    Start(3); // record 3 shown
    TypeMoney("4321");
    ASSERT_EQ(TickedCars(Form()), std::vector<int>{});
    Click(Form().chkOpponentsCar(7));
    ASSERT_TRUE(Form().RecordChanged());

    ExpectQuestion("Create New SavedGame?", MsgBoxResult::Yes);
    Choose(Form().mnuNewSave());

    ASSERT_EQ(FileBytes().size(), 4u * 808);
    EXPECT_EQ(FileBytes().substr(0, 3 * 808), Original) << "record 3 keeps its stored state";
    const store::SavedGameRecord& added = State.SavedGames[4];
    EXPECT_EQ(RecordOnDisk(4), std::string(reinterpret_cast<const char*>(added.bytes().data()),
                                           added.bytes().size()));
    EXPECT_EQ(added.Money(), 4321);
    EXPECT_EQ(added.CarCount(), 1);
    EXPECT_EQ(added.Cars(1), 7);
    EXPECT_EQ(folder.Read(testing_support::BackupPath), FileBytes());
    EXPECT_EQ(ShownRecords(), (std::vector<int>{4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(MarkedLine(), 1);
    EXPECT_EQ(State.CurrentGameNumber, 4);
    EXPECT_EQ(Form().txtMoney()->Text(), "4321");
    EXPECT_FALSE(Form().RecordChanged());
    EXPECT_FALSE(Form().cmdApply()->Enabled());
}

TEST_F(EditMenuTest, CreateAnsweredNoChangesNothingAndKeepsTheEditsPending) {
    Start(3);
    TypeMoney("55");
    const Look before = Seen();
    ExpectQuestion("Create New SavedGame?", MsgBoxResult::No);
    Choose(Form().mnuNewSave());
    EXPECT_EQ(FileBytes(), Original);
    EXPECT_TRUE(Seen() == before);
    EXPECT_EQ(State.CurrentGame.Money(), 55);
}

TEST_F(EditMenuTest, CreateWith254SavedGamesTellsWhyAndWritesNothing) {
    Start(store::MaxSavedGames);
    ExpectNotice("The saved-game file already holds 254 saved games, the most that can be "
                 "shown.\rRemove one before creating another.");
    Choose(Form().mnuNewSave());
    EXPECT_EQ(FileBytes(), Original);
}

TEST_F(EditMenuTest, AFailedCreateLeavesTheFileAndKeepsTheWindowAndItsEdits) {
    for (const Fault& fault : Faults(false)) {
        SCOPED_TRACE(fault.name);
        store::modStructure state;
        FailingDisk disk(platform::SystemFileServices());
        const auto form = OpenEditedWindow(state, disk, 3, "987");
        const editor::frmMainAccess access(*form);
        const std::string file = FileBytes();

        fault.make(disk);
        ExpectQuestion("Create New SavedGame?", MsgBoxResult::Yes);
        ExpectNotice("The new saved game could not be written to\r" + state.SavedGamesFile + "\r" +
                     fault.reason + "\r\rThe file is as it was. Your changes are still shown." +
                     fault.advice);
        Choose(access.mnuNewSave());
        BringDataFolderBackIfAway();

        EXPECT_EQ(FileBytes(), file);
        EXPECT_EQ(state.SavedGameCount, 3) << "nothing was reloaded";
        EXPECT_EQ(state.CurrentGame.Money(), 987);
        EXPECT_TRUE(access.RecordChanged());
        EXPECT_TRUE(access.cmdApply()->Enabled());
        EXPECT_EQ(access.txtMoney()->Text(), "987");
    }
}

TEST_F(EditMenuTest, RemoveKeepsTheMarkedLineAndDropsTheRemovedGamesEditsUnasked) {
    struct Case {
        int count;
        int downSteps;
        int line;               // marked before the removal
        std::vector<int> kept;  // the former numbers of the saved games left, in order
        std::vector<int> lines; // the record numbers the lines show afterwards
        int marked;             // the line marked afterwards
        int shownFormerly;      // the former number of the saved game then shown
    };
    const Case cases[] = {
        {4, 0, 3, {1, 3, 4}, {3, 2, 1, 0, 0, 0}, 3, 1},
        {4, 0, 1, {1, 2, 3}, {3, 2, 1, 0, 0, 0}, 1, 3},
        {10, 2, 2, {1, 2, 3, 4, 5, 6, 8, 9, 10}, {8, 7, 6, 5, 4, 3}, 2, 8},
        {5, 0, 5, {2, 3, 4, 5}, {4, 3, 2, 1, 0, 0}, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " saved games, line " << c.line);
        Start(c.count);
        for (int step = 0; step < c.downSteps; ++step)
            Press(Form().DownButton());
        Click(Form().SavedGame(c.line));
        TypeMoney("31");

        ExpectQuestion("Remove SavedGame?", MsgBoxResult::Yes);
        Choose(Form().mnuRemove());

        EXPECT_EQ(FileBytes(), FileOf(c.kept));
        EXPECT_EQ(folder.Read(testing_support::BackupPath), FileBytes());
        EXPECT_EQ(ShownRecords(), c.lines);
        EXPECT_EQ(MarkedLine(), c.marked);
        EXPECT_EQ(State.SelectedSlot, c.marked);
        EXPECT_EQ(State.CurrentGameNumber, c.lines[static_cast<std::size_t>(c.marked - 1)]);
        EXPECT_EQ(Form().txtMoney()->Text(), std::to_string(100 * c.shownFormerly));
        EXPECT_FALSE(Form().RecordChanged());
        EXPECT_FALSE(Form().cmdApply()->Enabled());
    }
}

TEST_F(EditMenuTest, RemoveOfTheOnlySavedGameOrAnsweredNoChangesNothing) {
    Start(1);
    Choose(Form().mnuRemove()); // no question at all
    EXPECT_EQ(FileBytes(), Original);

    Start(3);
    TypeMoney("8");
    const Look before = Seen();
    ExpectQuestion("Remove SavedGame?", MsgBoxResult::No);
    Choose(Form().mnuRemove());
    EXPECT_EQ(FileBytes(), Original);
    EXPECT_TRUE(Seen() == before);
}

TEST_F(EditMenuTest, AFailedRemoveLeavesEverySavedGameOnDiskAndTheWindowAsItWas) {
    for (const Fault& fault : Faults(true)) {
        SCOPED_TRACE(fault.name);
        store::modStructure state;
        FailingDisk disk(platform::SystemFileServices());
        const auto form = OpenEditedWindow(state, disk, 7, "42");
        const editor::frmMainAccess access(*form);
        const std::string file = FileBytes();
        const std::string caption = access.SavedGame(1)->Caption();

        fault.make(disk);
        ExpectQuestion("Remove SavedGame?", MsgBoxResult::Yes);
        ExpectNotice("The saved game could not be removed from\r" + state.SavedGamesFile + "\r" +
                     fault.reason + "\r\rThe file is as it was." + fault.advice);
        Choose(access.mnuRemove());
        BringDataFolderBackIfAway();

        EXPECT_EQ(FileBytes(), file);
        EXPECT_EQ(state.SavedGameCount, 7);
        EXPECT_EQ(state.CurrentGameNumber, 7);
        EXPECT_EQ(access.SavedGame(1)->Caption(), caption);
        EXPECT_EQ(state.CurrentGame.Money(), 42) << "the pending edits stay";
        EXPECT_TRUE(access.cmdApply()->Enabled());
    }
}

// After a write, the saved games are loaded again; a file that cannot be read then is
// reported as unreadable, never shown as one without saved games.
TEST_F(EditMenuTest, AReloadThatCannotReadTheFileSaysSo) {
    struct Case {
        const char* name;
        const char* question;
        std::function<forms::MenuItem*(const editor::frmMainAccess&)> item;
    };
    const Case cases[] = {
        {"create", "Create New SavedGame?",
         [](const editor::frmMainAccess& f) { return f.mnuNewSave(); }},
        {"remove", "Remove SavedGame?",
         [](const editor::frmMainAccess& f) { return f.mnuRemove(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::modStructure state;
        FailingDisk disk(platform::SystemFileServices());
        const auto form = OpenEditedWindow(state, disk, 3, "55");

        ExpectQuestion(c.question, MsgBoxResult::Yes);
        disk.FailReadOnlyOpens();
        Boxes.Expect("1005 The saved games could not be read from " + state.SavedGamesFile + "\r" +
                         FailingDisk::InjectedFailure,
                     MsgBoxButtons::OK, "An error occured", MsgBoxResult::OK);
        Choose(c.item(editor::frmMainAccess(*form)));
        Boxes.Reset();
    }
}

} // namespace
} // namespace editor_testing
