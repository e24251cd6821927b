#include "editor/main_window_colors.h"
#include "tests/editor/editing_fixture.h"
#include "tests/editor/main_window_fixture.h"

#include <gtest/gtest.h>

namespace editor_testing {
namespace {

using forms::MsgBoxResult;

// Negative so they cannot clash with line numbers 1 to 6 or with 0, which stands for the start
// step.
constexpr int Down = -1;
constexpr int Up = -2;

class SelectionTest : public EditingTest {
protected:
    // One press of a scroll button, or a click on line 1 to 6.
    void Act(int action) {
        if (action == Down)
            Press(Form().DownButton());
        else if (action == Up)
            Press(Form().UpButton());
        else
            Click(Form().SavedGame(action));
    }

    // Line k shows record top - k + 1, or 0 once that falls below 1; LinesFrom(8) gives 8, 7, 6,
    // 5, 4, 3.
    std::vector<int> LinesFrom(int top) const {
        std::vector<int> lines;
        for (int line = 1; line <= 6; ++line)
            lines.push_back(top - line + 1 >= 1 ? top - line + 1 : 0);
        return lines;
    }

    // The list from `top`, line `marked` marked, record `loaded` in the editors.
    void ExpectSelection(int top, int marked, int loaded) {
        EXPECT_EQ(ShownRecords(), LinesFrom(top));
        EXPECT_EQ(MarkedLine(), marked);
        EXPECT_EQ(State.SelectedSlot, marked);
        EXPECT_EQ(State.CurrentGameNumber, loaded);
        EXPECT_EQ(State.CurrentGame, State.SavedGames[static_cast<std::size_t>(loaded)]);
        // The fixture's records carry the player names Racer1, Racer2, …, so the name box tells
        // which record the editors hold.
        EXPECT_EQ(Form().txtUserName()->Text(), "Racer" + std::to_string(loaded));
    }
};

TEST_F(SelectionTest, ScrollingMovesTheMarkWithItsSavedGame) {
    struct Step {
        int action; // 0 for the window's start
        int top, marked, loaded;
        bool up, down;
    };
    struct Sequence {
        int count;
        std::vector<Step> steps;
    };
    const Sequence sequences[] = {
        {6, {{0, 6, 1, 6, false, false}, {6, 6, 6, 1, false, false}}},
        {7, {{0, 7, 1, 7, false, true}, {Down, 6, 1, 6, true, false}, {Up, 7, 2, 6, false, true}}},
        {8,
         {{0, 8, 1, 8, false, true},
          {Down, 7, 1, 7, true, true},
          {Down, 6, 1, 6, true, false},
          {Up, 7, 2, 6, true, true},
          {Up, 8, 3, 6, false, true}}},
        {10,
         {{0, 10, 1, 10, false, true},
          {Down, 9, 1, 9, true, true},
          {3, 9, 3, 7, true, true},
          {Down, 8, 2, 7, true, true},
          {Up, 9, 3, 7, true, true},
          {Up, 10, 4, 7, false, true},
          {6, 10, 6, 5, false, true},
          {Down, 9, 5, 5, true, true},
          {1, 9, 1, 9, true, true},
          {Up, 10, 2, 9, false, true},
          {Down, 9, 1, 9, true, true},
          {Down, 8, 1, 8, true, true}}},
    };
    for (const Sequence& sequence : sequences) {
        Start(sequence.count);
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE(std::to_string(sequence.count) + " saved games, step " +
                         std::to_string(step.action) + " to top " + std::to_string(step.top));
            if (step.action != 0)
                Act(step.action);
            ExpectSelection(step.top, step.marked, step.loaded);
            EXPECT_EQ(Form().UpButton()->Enabled(), step.up);
            EXPECT_EQ(Form().DownButton()->Enabled(), step.down);
        }
    }
}

TEST_F(SelectionTest, AClickOnTheMarkedLineLoadsAgainAndMarksAgainWithoutAQuestion) {
    Start(4);
    Click(Form().SavedGame(2));
    Form().SavedGame(2)->SetForeColor(editor::colors::Orange());
    Form().SavedGame(4)->SetBackColor(editor::colors::Olive());
    // The direct change is discarded by the reload, since ExpectSelection wants CurrentGame equal
    // to record 3 as stored.
    State.CurrentGame.SetMoney(1); // not through an editor: no edit is pending
    Click(Form().SavedGame(2));
    ExpectSelection(4, 2, 3);
    EXPECT_EQ(Form().SavedGame(2)->ForeColor(), editor::colors::LightOrange());
    EXPECT_EQ(Form().SavedGame(2)->BackColor(), editor::colors::Olive());
}

// On Yes the edit reaches record 4 in memory and on disk; on No record 4 and the file stay as they
// were. Either way record 2 is then loaded and no edit is left pending.
TEST_F(SelectionTest, PendingEditsGoToThePreviousSavedGameOnYesAndAreLostOnNo) {
    for (MsgBoxResult answer : {MsgBoxResult::Yes, MsgBoxResult::No}) {
        Start(5);
        Click(Form().SavedGame(2)); // record 4
        TypeMoney("4444");
        ExpectApplyQuestion(answer);
        Click(Form().SavedGame(4)); // record 2
        ExpectSelection(5, 4, 2);
        EXPECT_FALSE(Form().RecordChanged());
        const std::string file = FileBytes();
        // Records are 808 bytes on disk, record n starting at (n - 1) * 808, so record 2 starts at
        // 808 and record 4 at 2424.
        EXPECT_EQ(file.substr(808, 808), Original.substr(808, 808)) << "record 2 untouched";
        if (answer == MsgBoxResult::Yes) {
            EXPECT_EQ(State.SavedGames[4].Money(), 4444);
            EXPECT_EQ(file.substr(3 * 808, 808), RecordOnDisk(4));
            EXPECT_NE(file, Original);
        } else {
            EXPECT_EQ(State.SavedGames[4], EditingTest::Game(4));
            EXPECT_EQ(file, Original);
        }
    }
}

TEST_F(SelectionTest, AScrollStepAsksThroughItsSelectionAndAYesKeepsTheListWhereItMoved) {
    Start(10);
    Click(Form().SavedGame(3)); // record 8
    TypeMoney("8888");
    ExpectApplyQuestion(MsgBoxResult::Yes);
    Press(Form().DownButton());
    ExpectSelection(9, 2, 8);
    EXPECT_EQ(State.SavedGames[8].Money(), 8888);
    EXPECT_EQ(Form().SavedGame(2)->Caption().substr(39, 12), "8888        ");
    EXPECT_TRUE(Form().UpButton()->Enabled());
    EXPECT_TRUE(Form().DownButton()->Enabled());

    // The same saved game stays selected, and the step still asks.
    TypeMoney("1");
    ExpectApplyQuestion(MsgBoxResult::No);
    Press(Form().UpButton());
    ExpectSelection(10, 3, 8);
    EXPECT_EQ(State.CurrentGame.Money(), 8888);
}

TEST_F(SelectionTest, AtAnEndOfTheListAStepOnlyDisablesItsButtonAndAsksNothing) {
    Start(8);
    TypeMoney("1");
    ExpectApplyQuestion(MsgBoxResult::Yes);
    Press(Form().cmdApply()); // the redraw enables both buttons at the newest saved game
    ASSERT_TRUE(Form().UpButton()->Enabled());
    TypeMoney("2");
    // At an end of the list a step only disables its button: no question is expected, the list
    // stays put, and the edit stays pending.
    Press(Form().UpButton());
    EXPECT_EQ(ShownRecords(), LinesFrom(8));
    EXPECT_EQ(MarkedLine(), 1);
    EXPECT_FALSE(Form().UpButton()->Enabled());
    EXPECT_TRUE(Form().DownButton()->Enabled());
    EXPECT_EQ(State.CurrentGame.Money(), 2) << "the edit is still pending";
    EXPECT_TRUE(Form().RecordChanged());

    Press(Form().cmdDefault());
    Press(Form().DownButton());
    Press(Form().DownButton()); // record 1 on line 6
    TypeMoney("3");
    ExpectApplyQuestion(MsgBoxResult::Yes);
    Press(Form().cmdApply());
    ASSERT_TRUE(Form().DownButton()->Enabled());
    Press(Form().DownButton());
    ExpectSelection(6, 1, 6);
    EXPECT_FALSE(Form().DownButton()->Enabled());
    EXPECT_TRUE(Form().UpButton()->Enabled());
}

} // namespace
} // namespace editor_testing
