/*
 * Tests the six-line saved-game list: which records the lines show for a given top record, when
 * the scroll buttons are enabled, how each caption is laid out, and that a redraw or a failed
 * redraw leaves colours and buttons alone. SavedGameListTest reads a line's record number back
 * from the leading digits of its caption. The last test uses EditingTest to write a saved-games
 * file with control bytes in a name and load it from disk.
 */
#include "editor/form_error.h"
#include "editor/main_window_colors.h"
#include "forms/widget_access.h"
#include "store/load_saved_games.h"
#include "tests/editor/editing_fixture.h"
#include "tests/editor/main_window_fixture.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

namespace editor_testing {
namespace {

class SavedGameListTest : public MainWindowTest {
protected:
    // The record numbers the six lines show, 0 for a hidden line.
    std::vector<int> ShownRecords() const {
        std::vector<int> records;
        for (int line = 1; line <= 6; ++line) {
            const forms::Label* label = Form.SavedGame(line);
            // std::stoi stops at the dash after the number, so a caption starting "10- " gives 10.
            records.push_back(label->Visible() ? std::stoi(label->Caption()) : 0);
        }
        return records;
    }

    void ExpectButtons(bool enabled) const {
        EXPECT_EQ(Form.UpButton()->Enabled(), enabled);
        EXPECT_EQ(Form.DownButton()->Enabled(), enabled);
    }
};

// Line k shows record top - k + 1. A top of 0 or above the count starts at the newest record, so
// 10 records from top 12 show 10 to 5. The cases expect the buttons enabled exactly when there are
// more than six records.
TEST_F(SavedGameListTest, TheLinesCountDownFromTheTopAndTheButtonsFollowTheCount) {
    struct Case {
        int count;
        std::int16_t top;
        std::vector<int> shown;
        bool scrollable;
    };
    const Case cases[] = {
        {1, 0, {1, 0, 0, 0, 0, 0}, false},   {6, 0, {6, 5, 4, 3, 2, 1}, false},
        {7, 0, {7, 6, 5, 4, 3, 2}, true},    {10, 0, {10, 9, 8, 7, 6, 5}, true},
        {10, 12, {10, 9, 8, 7, 6, 5}, true}, {10, 6, {6, 5, 4, 3, 2, 1}, true},
        {3, 2, {2, 1, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        LoadSavedGames(c.count);
        Form.ShowSavedGameList(c.top);
        EXPECT_EQ(ShownRecords(), c.shown) << c.count << " from " << c.top;
        ExpectButtons(c.scrollable);
    }
}

// The number is left-aligned with its dash in four characters, followed by entry.Text(); 76 = 4 +
// 72, with the text column at 4 and the levels column at 51.
TEST_F(SavedGameListTest, ACaptionIsTheNumberInFourCharactersThenTheFiveColumns) {
    LoadSavedGames(254);
    struct Case {
        std::int16_t record;
        const char* prefix;
    };
    const Case cases[] = {{1, "1-  "},  {9, "9-  "},   {10, "10- "},
                          {99, "99- "}, {100, "100-"}, {254, "254-"}};
    for (const Case& c : cases) {
        Form.ShowSavedGameList(c.record);
        const std::string caption = Form.SavedGame(1)->Caption();
        const store::SavedGameListEntry& entry =
            State.SavedGameList[static_cast<std::size_t>(c.record)];
        EXPECT_EQ(caption.size(), 76u);
        EXPECT_EQ(caption, c.prefix + entry.Text());
        EXPECT_EQ(caption.substr(4, 23), entry.TextColumn);
        EXPECT_EQ(caption.substr(51, 25), entry.LevelsColumn);
        EXPECT_EQ(caption.find('-'), std::string(c.prefix).find('-'));
    }
}

TEST_F(SavedGameListTest, ARedrawLeavesTheSelectionColoursWhereTheyWere) {
    LoadSavedGames(10);
    Form.ShowSavedGameList(0);
    Form.SavedGame(1)->SetForeColor(editor::colors::Orange());
    Form.SavedGame(3)->SetForeColor(editor::colors::LightOrange());
    Form.SavedGame(3)->SetBackColor(editor::colors::Olive());
    LoadSavedGames(2);
    Form.ShowSavedGameList(0);
    EXPECT_FALSE(Form.SavedGame(3)->Visible());
    EXPECT_EQ(Form.SavedGame(3)->ForeColor(), editor::colors::LightOrange());
    EXPECT_EQ(Form.SavedGame(3)->BackColor(), editor::colors::Olive());
    EXPECT_EQ(Form.SavedGame(1)->ForeColor(), editor::colors::Orange());
}

TEST_F(SavedGameListTest, WithoutASavedGameTheCallFailsAfterHidingTheLines) {
    LoadSavedGames(8);
    Form.ShowSavedGameList(0);
    // With SavedGameCount 0 the call hides all six lines and only then throws error 1001, leaving
    // the scroll buttons as they were.
    State.SavedGameCount = 0;
    try {
        Form.ShowSavedGameList(0);
        FAIL() << "no saved game to show";
    } catch (const editor::FormError& error) {
        EXPECT_EQ(error.Number(), 1001);
    }
    EXPECT_EQ(ShownRecords(), std::vector<int>(6, 0));
    ExpectButtons(true); // as they were
}

// A damaged file may hold control bytes in a saved game's texts: its list line stays
// one line, with each such byte one visible character, and the bytes stay as they are.
TEST_F(EditingTest, ControlBytesInASavedGamesNameShowAsOneVisibleCharacterEach) {
    Start(1);
    store::SavedGameRecord damaged = Game(2);
    // The length argument keeps the embedded \0, so the name is all eight bytes.
    damaged.SetPlayerName(std::string("Ma\nx\t\0\r ", 8));
    const std::string file = testing_support::SavedGamesFileBytes({Game(1), damaged});
    folder.Write(testing_support::SavedGamesPath, file);
    store::LoadSavedGames(State, Disk);
    Form().ShowSavedGameList(0);

    // The widget text shows \n and \t as the control pictures U+240A and U+2409, while the caption
    // keeps those bytes; in both, the \0 and \r come out as spaces.
    const QString shown = forms::WidgetOf(*Form().SavedGame(1))->text();
    EXPECT_FALSE(shown.contains(QLatin1Char('\n')));
    EXPECT_FALSE(shown.contains(QLatin1Char('\t')));
    EXPECT_EQ(shown.mid(27, 9), QString::fromUtf8("Ma\u240Ax\u2409    ")) << shown.toStdString();
    EXPECT_EQ(Form().SavedGame(1)->Caption().substr(27, 9), "Ma\nx\t    ");
    EXPECT_EQ(Form().LineRecordNumber(1), 2);
    EXPECT_EQ(State.SavedGames[2], damaged);
    EXPECT_EQ(FileBytes(), file);
}

} // namespace
} // namespace editor_testing
