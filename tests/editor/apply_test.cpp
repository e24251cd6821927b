/*
 * Tests of the editor's apply step, the question every handler that leaves an edited saved game
 * asks before it moves on. Each test starts the window on a test game folder through the
 * EditingTest fixture, edits the shown record, answers the expected message boxes and then
 * compares the file's bytes with Original, the stored copies in State and the list's lines. Yes
 * writes through the store's in-place record write, while No and Default drop the edits. Failures
 * are made by taking the data folder away, throwing from the question box, changing the file
 * through a second modStructure or holding the file's lock from another thread.
 */
#include "editor/main_window_colors.h"
#include "platform/file_lock.h"
#include "store/load_saved_games.h"
#include "store/saved_game_writes.h"
#include "tests/editor/editing_fixture.h"
#include "tests/editor/main_window_fixture.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace editor_testing {
namespace {

using forms::MsgBoxResult;

// Copies the record's bytes into a string so they compare directly with FileBytes() and
// RecordOnDisk().
std::string Bytes(const store::SavedGameRecord& record) {
    return std::string(reinterpret_cast<const char*>(record.bytes().data()), record.bytes().size());
}

// The handlers that pass through the apply step, each acting on the window.
struct Caller {
    const char* name;
    void (*act)(const editor::frmMainAccess&);
};
const Caller Callers[] = {
    {"Apply", [](const editor::frmMainAccess& form) { Press(form.cmdApply()); }},
    {"Done", [](const editor::frmMainAccess& form) { Press(form.cmdDone()); }},
    {"a click on another line",
     [](const editor::frmMainAccess& form) { Click(form.SavedGame(5)); }},
    {"a click on the marked line",
     [](const editor::frmMainAccess& form) { Click(form.SavedGame(3)); }},
    {"Down", [](const editor::frmMainAccess& form) { Press(form.DownButton()); }},
    {"Up", [](const editor::frmMainAccess& form) { Press(form.UpButton()); }},
};

class ApplyTest : public EditingTest {
protected:
    // Ten saved games, shown, the list one down (lines 9 to 4), record 7 selected on
    // line 3 with its name and money edited.
    void EditRecordSevenOnLineThree() {
        Start(10);
        ASSERT_TRUE(Window().Show());
        Press(Form().DownButton());
        Click(Form().SavedGame(3));
        TypeName("Edited");
        TypeMoney("777");
    }

    // Edits in every kind of editor on the shown saved game.
    void EditEverything() {
        TypeName("Zed");
        TypeMoney("-4321");
        Click(Form().chkOpponentsCar(9));
        Click(Form().chkOpponentsCar(2));
        Click(Form().chkOpponentsCar(5), Qt::RightButton); // the current car
        Form().PowerBox_MouseDown(12, 2, 0, 0, 0);
        Press(Form().btnUpMission());
        // Fails the test early if the edits did not mark the record as changed, because every
        // later check depends on the question being asked.
        ASSERT_TRUE(Form().RecordChanged());
    }

    void ExpectShownAsStored(int n) {
        // SavedGames is indexed by the record number itself, so record n is element n.
        const store::SavedGameRecord& stored = State.SavedGames[static_cast<std::size_t>(n)];
        EXPECT_EQ(Form().txtUserName()->Text(), "Racer" + std::to_string(n));
        EXPECT_EQ(Form().txtMoney()->Text(), std::to_string(stored.Money()));
        EXPECT_EQ(TickedCars(Form()), std::vector<int>{});
        EXPECT_NE(Form().chkOpponentsCar(5)->ForeColor(), editor::colors::CurrentCarGreen());
        EXPECT_EQ(LevelColors(Form().PowerBox()), ExpectedLevelColors(1, 5));
        EXPECT_EQ(State.CurrentGame, stored);
        EXPECT_FALSE(Form().RecordChanged());
        EXPECT_FALSE(Form().cmdApply()->Enabled());
    }
};

// With five records of 808 bytes each, record 3 starts at byte 2 * 808 = 1616 and ends before
// 2424, and only that range may differ.
TEST_F(ApplyTest, YesWritesOnlyTheRecordsOwnBytesAndShowsItAgain) {
    Start(5);
    Click(Form().SavedGame(3)); // record 3
    const std::string oldCopy = folder.Read(testing_support::BackupPath);
    EditEverything();
    ExpectApplyQuestion(MsgBoxResult::Yes);
    Press(Form().cmdApply());

    const std::string file = FileBytes();
    ASSERT_EQ(file.size(), Original.size());
    // The first two records, 1 and 2, stay byte for byte.
    EXPECT_EQ(file.substr(0, 2 * 808), Original.substr(0, 2 * 808));
    // Records 4 and 5, from byte 2424 to the end, stay byte for byte.
    EXPECT_EQ(file.substr(3 * 808), Original.substr(3 * 808));
    const store::SavedGameRecord& written = State.SavedGames[3];
    EXPECT_EQ(RecordOnDisk(3), Bytes(written));
    // The name field is 8 bytes: "Zed", a NUL, then four spaces.
    EXPECT_EQ(written.PlayerName(), std::string("Zed\0    ", 8));
    EXPECT_EQ(written.Money(), -4321);
    EXPECT_EQ(written.CarCount(), 2);
    // Cars were ticked as 9 then 2 but are stored ascending, and the unused slot after them holds
    // 0.
    EXPECT_EQ(written.Cars(1), 2) << "ticked cars ascend";
    EXPECT_EQ(written.Cars(2), 9);
    EXPECT_EQ(written.Cars(3), 0);
    // The right click on car 5 made it the current car without ticking it.
    EXPECT_EQ(written.CurrentCar(), 5);
    EXPECT_EQ(written.PowerMax(), 12);
    EXPECT_EQ(written.Progress(), 7);
    EXPECT_EQ(folder.Read(testing_support::BackupPath), oldCopy) << "the backup stays";

    // Shown again from the stored copy, on the same line.
    EXPECT_EQ(State.CurrentGame, written);
    EXPECT_EQ(State.CurrentGameNumber, 3);
    EXPECT_EQ(Form().txtUserName()->Text(), "Zed");
    EXPECT_EQ(TickedCars(Form()), (std::vector<int>{2, 9}));
    EXPECT_FALSE(Form().RecordChanged());
    EXPECT_FALSE(Form().cmdApply()->Enabled());
    EXPECT_EQ(ShownRecords(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(MarkedLine(), 3);
    const std::string line = Form().SavedGame(3)->Caption();
    // The line's caption has fixed columns: the name padded to 9 from column 27, the car count in
    // 3 from column 36, the money in 12 from column 39, then the rest.
    EXPECT_EQ(line.substr(27, 9), "Zed      ");
    EXPECT_EQ(line.substr(36, 3), "2  ");
    EXPECT_EQ(line.substr(39, 12), "-4321       ");
    EXPECT_EQ(line.substr(51), " 4| 30  1| 12  1| 5      ");
}

TEST_F(ApplyTest, NoAndDefaultDropTheEditsAndWriteNothing) {
    // Both ways of dropping edits run on a fresh start: No to Apply's question, and Default, which
    // asks nothing.
    for (bool viaApply : {true, false}) {
        Start(5);
        Click(Form().SavedGame(2)); // record 4
        EditEverything();
        if (viaApply) {
            ExpectApplyQuestion(MsgBoxResult::No);
            Press(Form().cmdApply());
        } else {
            Press(Form().cmdDefault());
        }
        EXPECT_EQ(FileBytes(), Original);
        EXPECT_EQ(Bytes(State.SavedGames[4]), Original.substr(3 * 808, 808));
        EXPECT_EQ(State.CurrentGameNumber, 4);
        ExpectShownAsStored(4);
        EXPECT_EQ(MarkedLine(), 2);
    }
}

TEST_F(ApplyTest, NoLeavesTheEditsPendingForTheCaller) {
    Start(7);
    Press(Form().DownButton());
    const std::vector<int> lines = ShownRecords();
    TypeMoney("5");
    ExpectApplyQuestion(MsgBoxResult::No);
    // Called directly, the step returns true after No, leaving the edit in CurrentGame, the stored
    // copy untouched and nothing written.
    EXPECT_TRUE(Form().AskApplyChanges());
    EXPECT_TRUE(Form().RecordChanged());
    EXPECT_EQ(State.CurrentGame.Money(), 5);
    EXPECT_EQ(State.SavedGames[6], EditingTest::Game(6));
    EXPECT_EQ(ShownRecords(), lines);
    EXPECT_EQ(FileBytes(), Original);
}

TEST_F(ApplyTest, YesWhileScrolledRedrawsFromTheNewestThenApplyPutsTheListBack) {
    Start(10);
    Press(Form().DownButton());
    Press(Form().DownButton());
    Click(Form().SavedGame(3)); // lines 8 to 3, record 6
    TypeMoney("66");

    // The apply step itself draws the list from the newest saved game...
    ExpectApplyQuestion(MsgBoxResult::Yes);
    // The step alone already stores the edit in SavedGames[6] and redraws the list from record 10,
    // but it leaves the changed flag for the load that follows.
    ASSERT_TRUE(Form().AskApplyChanges());
    EXPECT_EQ(ShownRecords(), (std::vector<int>{10, 9, 8, 7, 6, 5}));
    EXPECT_TRUE(Form().RecordChanged()) << "only the load that follows clears it";
    EXPECT_EQ(State.SavedGames[6].Money(), 66);

    // ...and Apply then puts record 6 back on the marked line.
    TypeMoney("67");
    ExpectApplyQuestion(MsgBoxResult::Yes);
    Press(Form().cmdApply());
    EXPECT_EQ(ShownRecords(), (std::vector<int>{8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(MarkedLine(), 3);
    EXPECT_EQ(Form().LineRecordNumber(State.SelectedSlot), State.CurrentGameNumber);
    EXPECT_EQ(State.CurrentGameNumber, 6);
    EXPECT_EQ(RecordOnDisk(6), Bytes(State.SavedGames[6]));
    EXPECT_EQ(State.SavedGames[6].Money(), 67);
    EXPECT_TRUE(Form().UpButton()->Enabled()) << "as the redraw left them";
    EXPECT_TRUE(Form().DownButton()->Enabled());
}

TEST_F(ApplyTest, DoneClosesTheWindowAfterTheQuestionOrWithoutOne) {
    struct Case {
        bool edited;
        MsgBoxResult answer;
    };
    // The unedited case expects no question box, and only an edit answered Yes may change the
    // file.
    for (const Case c : {Case{false, MsgBoxResult::No}, Case{true, MsgBoxResult::No},
                         Case{true, MsgBoxResult::Yes}}) {
        Start(3);
        ASSERT_TRUE(Window().Show());
        if (c.edited) {
            TypeMoney("9");
            ExpectApplyQuestion(c.answer);
        }
        Press(Form().cmdDone());
        EXPECT_FALSE(Shown(Window()));
        const bool written = c.edited && c.answer == MsgBoxResult::Yes;
        EXPECT_EQ(FileBytes() == Original, !written);
        if (written) {
            // Start(3) shows record 3 first, so the write lands on record 3.
            EXPECT_EQ(RecordOnDisk(3), Bytes(State.CurrentGame));
            EXPECT_EQ(State.CurrentGame.Money(), 9);
        }
    }
}

// Whatever the caller, a write that fails keeps everything as it was before the
// step: the file, the stored copy, the list, the mark and the pending edits.
TEST_F(ApplyTest, AFailedWriteKeepsTheEditsAndTheWindowAsTheyWere) {
    // Each caller gets a fresh start, because EditRecordSevenOnLineThree calls Start again and the
    // window is closed and the boxes reset at the end of each pass.
    for (const Caller& c : Callers) {
        SCOPED_TRACE(c.name);
        EditRecordSevenOnLineThree();
        const store::SavedGameRecord edited = State.CurrentGame;
        const std::vector<int> lines = ShownRecords();
        const std::string caption = Form().SavedGame(3)->Caption();

        // With the data folder gone the write cannot reach the file, and it is brought back before
        // the checks so FileBytes can read it.
        TakeDataFolderAway();
        ExpectWriteFailure();
        c.act(Form());
        BringDataFolderBack();

        // Exactly two boxes appear: the question and the failure report.
        EXPECT_EQ(Boxes.Shown().size(), 2u);
        EXPECT_EQ(FileBytes(), Original);
        EXPECT_EQ(State.SavedGames[7], EditingTest::Game(7));
        EXPECT_EQ(ShownRecords(), lines);
        EXPECT_EQ(Form().SavedGame(3)->Caption(), caption);
        EXPECT_EQ(MarkedLine(), 3);
        EXPECT_EQ(State.SelectedSlot, 3);
        EXPECT_EQ(State.CurrentGameNumber, 7);
        EXPECT_TRUE(Form().UpButton()->Enabled());
        EXPECT_TRUE(Form().DownButton()->Enabled());
        EXPECT_EQ(Form().txtUserName()->Text(), "Edited");
        EXPECT_EQ(Form().txtMoney()->Text(), "777");
        EXPECT_EQ(State.CurrentGame.Money(), 777);
        EXPECT_EQ(State.CurrentGame.PlayerName(), edited.PlayerName());
        EXPECT_TRUE(Form().RecordChanged());
        EXPECT_TRUE(Form().cmdApply()->Enabled());
        EXPECT_TRUE(Shown(Window()));
        Window().Close();
        Boxes.Reset();
    }
}

TEST_F(ApplyTest, AfterAFailedWriteApplyCanTryAgainOrDefaultDropTheEdits) {
    Start(4);
    TypeMoney("123");
    TakeDataFolderAway();
    ExpectWriteFailure();
    Press(Form().cmdApply());
    BringDataFolderBack();

    ExpectApplyQuestion(MsgBoxResult::Yes);
    Press(Form().cmdApply());
    EXPECT_EQ(State.SavedGames[4].Money(), 123);
    EXPECT_EQ(RecordOnDisk(4), Bytes(State.SavedGames[4]));
    EXPECT_FALSE(Form().RecordChanged());

    TypeMoney("456");
    TakeDataFolderAway();
    ExpectWriteFailure();
    Press(Form().cmdApply());
    BringDataFolderBack();
    Press(Form().cmdDefault());
    EXPECT_EQ(Form().txtMoney()->Text(), "123");
    EXPECT_EQ(State.CurrentGame, State.SavedGames[4]);
    EXPECT_FALSE(Form().cmdApply()->Enabled());
}

// A failure nobody foresaw (here: no memory left to ask the question) escapes the
// handler of whatever asked; it is reported, and the window goes on with the edits.
TEST_F(ApplyTest, AFailureInAHandlerIsReportedAndTheWindowGoesOnWithTheEdits) {
    for (const Caller& c : Callers) {
        SCOPED_TRACE(c.name);
        EditRecordSevenOnLineThree();

        // The question box throws bad_alloc instead of answering, and the handler must report it
        // with the out-of-memory message rather than let it end the program.
        Boxes.ExpectFailing("Apply Changes?", forms::MsgBoxButtons::YesNo,
                            "Writing Changes to File", std::make_exception_ptr(std::bad_alloc()));
        Boxes.Expect("1000 There is not enough memory", forms::MsgBoxButtons::OK,
                     "An error occured", MsgBoxResult::OK);
        c.act(Form());
        EXPECT_EQ(FileBytes(), Original);
        EXPECT_EQ(State.CurrentGameNumber, 7);
        EXPECT_TRUE(Form().RecordChanged());
        EXPECT_EQ(Form().txtMoney()->Text(), "777");
        EXPECT_TRUE(Window().IsOpen()) << "not even Done closes it on a failure";

        // The same edits stay pending, so a later Apply with Yes writes them to record 7.
        ExpectApplyQuestion(MsgBoxResult::Yes);
        Press(Form().cmdApply());
        EXPECT_EQ(State.SavedGames[7].Money(), 777);
        EXPECT_EQ(RecordOnDisk(7), Bytes(State.SavedGames[7]));
        Window().Close();
        Boxes.Reset();
    }
}

// Another copy of the program removed a saved game since the load: the edited one is
// no longer where it was, so nothing is written over another, and the window shows
// the file as it is now.
TEST_F(ApplyTest, AFileAnotherProgramChangedIsLoadedAgainInsteadOfWrittenOver) {
    Start(4);
    TypeMoney("123");
    // A second state loads the same file and removes record 2 through the store, turning four
    // saved games into three behind the window's back.
    store::modStructure other;
    other.GamePath = State.GamePath;
    store::LoadSavedGames(other);
    ASSERT_TRUE(store::RemoveSavedGame(other, 2));
    const std::string changed = FileBytes();

    ExpectApplyQuestion(MsgBoxResult::Yes);
    Boxes.Expect("The changes could not be written to\r" + State.SavedGamesFile +
                     "\rAnother program has changed the file since it was loaded.\r\rThe saved "
                     "games are loaded again from the file; your changes are dropped.",
                 forms::MsgBoxButtons::OK, "Writing Changes to File", MsgBoxResult::OK);
    // The window's record 4 no longer exists, so the write is refused as a changed file and the
    // saved games are loaded again.
    Press(Form().cmdApply());

    EXPECT_EQ(FileBytes(), changed);
    EXPECT_EQ(State.SavedGameCount, 3);
    // After the reload the newest is record 3, followed by record 2, record 1 and three empty
    // lines.
    EXPECT_EQ(ShownRecords(), (std::vector<int>{3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(State.CurrentGameNumber, 3);
    EXPECT_FALSE(Form().RecordChanged());
    EXPECT_FALSE(Form().cmdApply()->Enabled());
}

// Another program keeps the file's lock: Apply gives up after a short wait, says so,
// and leaves the edits and Apply as they were. The holder lets go after 20 seconds
// whatever happens, so a wait without end would write the file and fail the test.
TEST_F(ApplyTest, ALockAnotherProgramKeepsRefusesTheWriteAndKeepsTheEdits) {
    Start(4);
    TypeMoney("123");
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool held = false;
    // The holder thread takes the file's lock, reports whether it got it, and then keeps it until
    // told to finish or until 20 seconds pass.
    std::thread holder([&] {
        auto lock = platform::LockInPlace(State.SavedGamesFile);
        std::unique_lock<std::mutex> guard(mutex);
        held = static_cast<bool>(lock);
        done.notify_all();
        // wait_for gives the mutex up while waiting, so the main thread can take it to set
        // finished.
        done.wait_for(guard, std::chrono::seconds(20), [&] { return finished; });
    });
    {
        std::unique_lock<std::mutex> guard(mutex);
        // Apply is pressed only once the holder holds the lock, otherwise the write might win the
        // race and succeed.
        done.wait(guard, [&] { return held; });
    }
    ExpectApplyQuestion(MsgBoxResult::Yes);
    Boxes.Expect("The changes could not be written to\r" + State.SavedGamesFile +
                     "\rAnother program is changing " + State.SavedGamesFile +
                     ".\r\rYour changes are still shown: press Apply to try again, or Default "
                     "to drop them.",
                 forms::MsgBoxButtons::OK, "Writing Changes to File", MsgBoxResult::OK);
    Press(Form().cmdApply());
    {
        // finished is set under the mutex so the holder's predicate cannot miss the change between
        // its check and its wait.
        std::lock_guard<std::mutex> guard(mutex);
        finished = true;
    }
    done.notify_all();
    // The lock is released when the holder returns, which the retry below depends on.
    holder.join();

    EXPECT_EQ(FileBytes(), Original);
    EXPECT_EQ(Form().txtMoney()->Text(), "123");
    EXPECT_TRUE(Form().RecordChanged());
    EXPECT_TRUE(Form().cmdApply()->Enabled());

    // With the lock free again, the same pending edit is written on the second try.
    ExpectApplyQuestion(MsgBoxResult::Yes);
    Press(Form().cmdApply());
    EXPECT_EQ(RecordOnDisk(4), Bytes(State.SavedGames[4]));
    EXPECT_EQ(State.SavedGames[4].Money(), 123);
}

} // namespace
} // namespace editor_testing
