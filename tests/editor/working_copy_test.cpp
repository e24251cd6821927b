#include "editor/money_text.h"
#include "forms/widget_access.h"
#include "tests/editor/editing_fixture.h"
#include "tests/forms/gui_helpers.h"
#include "tests/support/fixture_writer.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace editor_testing {
namespace {

using Bytes = std::string;

std::string Name(const store::SavedGameRecord& record) {
    return record.PlayerName();
}

TEST_F(EditingTest, LoadingShowsTheNameUpToItsNulAndKeepsItInItsStoredForm) {
    Start(2);
    struct Case {
        Bytes stored;
        std::int16_t tail;
        const char* boxBefore;
        const char* shown;
        Bytes loaded;
        std::int16_t loadedTail;
    };
    const Case cases[] = {
        // Bytes after the NUL give way to blanks; the tail stays.
        {Bytes("Max\0abc ", 8), 7, "Other", "Max", Bytes("Max\0    ", 8), 7},
        // A full-length name clears the two bytes after it.
        {"Longname", 0x1234, "Other", "Longname", "Longname", 0},
        // Blanks at the ends go; one inside the text before the NUL is shown.
        {Bytes("  Ann \0x", 8), 9, "Other", "Ann ", Bytes("Ann\0    ", 8), 9},
        {Bytes(8, '\0'), 5, "Other", "", Bytes("\0       ", 8), 5},
        // The box already shows the text: it raises no change, the bytes stay as stored.
        {Bytes("Max\0abc ", 8), 7, "Max", "Max", Bytes("Max\0abc ", 8), 7},
    };
    for (const Case& c : cases) {
        const store::SavedGameRecord stored = testing_support::MakeRawRecord(2)
                                                  .PlayerName(c.stored)
                                                  .PlayerNameTail(c.tail)
                                                  .Money(std::numeric_limits<std::int32_t>::min())
                                                  .Record();
        State.SavedGames[2] = stored;
        Form().txtUserName()->SetText(c.boxBefore);
        Form().RecordChanged() = true;

        Form().LoadCurrentGame(2);
        EXPECT_EQ(Form().txtUserName()->Text(), c.shown);
        EXPECT_EQ(Name(State.CurrentGame), c.loaded) << c.shown;
        EXPECT_EQ(State.CurrentGame.PlayerNameTail(), c.loadedTail) << c.shown;
        // Money shown whole, with its 11 characters, and kept.
        EXPECT_EQ(Form().txtMoney()->Text(), "-2147483648");
        EXPECT_EQ(State.CurrentGame.Money(), std::numeric_limits<std::int32_t>::min());
        EXPECT_FALSE(Form().RecordChanged());
        EXPECT_FALSE(Form().cmdApply()->Enabled());
        EXPECT_EQ(State.SavedGames[2], stored) << "the stored copy is not touched";
        // Every other byte is the stored one.
        store::SavedGameRecord expected = stored;
        expected.SetPlayerName(c.loaded);
        expected.SetPlayerNameTail(c.loadedTail);
        EXPECT_EQ(State.CurrentGame, expected);
    }
}

TEST_F(EditingTest, ATypedNameIsStoredTrimmedWithANulOrClearsTheTailWhenFull) {
    Start(1);
    struct Case {
        const char* typed;
        Bytes stored;
        std::int16_t tail; // -1: the loaded record's tail stays
    };
    const Case cases[] = {
        {"Max", Bytes("Max\0    ", 8), -1}, {"  Ann  ", Bytes("Ann\0    ", 8), -1},
        {"", Bytes("\0       ", 8), -1},    {"Seven77", Bytes("Seven77\0", 8), -1},
        {"Eight888", "Eight888", 0},
    };
    for (const Case& c : cases) {
        store::SavedGameRecord stored = Game(1);
        stored.SetPlayerNameTail(0x0505);
        State.SavedGames[1] = stored;
        Form().LoadCurrentGame(1);

        TypeName(c.typed);
        EXPECT_EQ(Form().txtUserName()->Text(), c.typed) << "the box keeps what was typed";
        EXPECT_EQ(Name(State.CurrentGame), c.stored) << c.typed;
        EXPECT_EQ(State.CurrentGame.PlayerNameTail(), c.tail < 0 ? 0x0505 : c.tail) << c.typed;
        EXPECT_TRUE(Form().RecordChanged());
        EXPECT_TRUE(Form().cmdApply()->Enabled());
    }
    // Shortening a full name afterwards keeps the cleared tail.
    QTest::keyClick(forms::WidgetOf(*Form().txtUserName()), Qt::Key_Backspace);
    EXPECT_EQ(Name(State.CurrentGame), Bytes("Eight88\0", 8));
    EXPECT_EQ(State.CurrentGame.PlayerNameTail(), 0);
}

TEST_F(EditingTest, MoneyTakesWholeThirtyTwoBitNumbersAndIgnoresEverythingElse) {
    Start(3); // record 3 holds 300
    struct Case {
        const char* text;
        bool converts;
        std::int32_t money;
    };
    const Case cases[] = {
        {"750", true, 750},
        {"-20", true, -20},
        {"0", true, 0},
        {"  42 ", true, 42},
        {"+7", true, 7},
        {" -0012", true, -12},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"", false, 0},
        {"  ", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"- 5", false, 0},
        {"+-3", false, 0},
        {"1.5", false, 0},
        {"1,000", false, 0},
        {"0x10", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"\t5", false, 0},
    };
    for (const Case& c : cases) {
        Form().LoadCurrentGame(3);
        Form().txtMoney()->SetText(c.text);
        EXPECT_EQ(State.CurrentGame.Money(), c.converts ? c.money : 300) << '"' << c.text << '"';
        EXPECT_EQ(Form().RecordChanged(), c.converts) << '"' << c.text << '"';
        EXPECT_EQ(Form().cmdApply()->Enabled(), c.converts);
        EXPECT_EQ(Form().txtMoney()->Text(), c.text) << "the text stays as typed";
    }
}

TEST_F(EditingTest, DeletingTheMoneyDigitsKeepsTheLastValueThatConverted) {
    Start(3);
    TypeMoney("12");
    EXPECT_EQ(State.CurrentGame.Money(), 12);
    QTest::keyClick(forms::WidgetOf(*Form().txtMoney()), Qt::Key_Backspace);
    QTest::keyClick(forms::WidgetOf(*Form().txtMoney()), Qt::Key_Backspace);
    EXPECT_EQ(Form().txtMoney()->Text(), "");
    EXPECT_EQ(State.CurrentGame.Money(), 1);
    EXPECT_TRUE(Form().cmdApply()->Enabled());
}

// The box never shows a number other than the one that will be written: a key that
// would leave a text that can never be a value is refused.
TEST_F(EditingTest, TheMoneyBoxRefusesKeysThatWouldLeaveNoValue) {
    Start(3);
    struct Case {
        const char* typed;
        const char* shown;
        std::int32_t money;
    };
    const Case cases[] = {
        {"5000000000", "500000000", 500000000}, // the last digit would pass 32 bits
        {"2147483648", "214748364", 214748364},
        {"-2147483649", "-214748364", -214748364}, // ten characters at most, as before
        {"12a3", "123", 123},
        {"1 2", "1 ", 1},
        {"+-3", "+3", 3},
        {"0x10", "010", 10},
        {"1.5", "15", 15},
    };
    for (const Case& c : cases) {
        Form().LoadCurrentGame(3);
        TypeMoney(c.typed);
        EXPECT_EQ(Form().txtMoney()->Text(), c.shown) << c.typed;
        EXPECT_EQ(State.CurrentGame.Money(), c.money) << c.typed;
        std::int32_t shownValue = 0;
        EXPECT_TRUE(editor::ConvertMoneyText(Form().txtMoney()->Text(), shownValue));
        EXPECT_EQ(shownValue, State.CurrentGame.Money()) << c.typed;
    }
}

// A character the code page cannot hold would be stored as "?": the name box takes none.
TEST_F(EditingTest, TheNameBoxTakesOnlyCharactersItsStoredFormCanHold) {
    Start(1);
    TypeName("");
    gui_testing::TypeCharacters(forms::WidgetOf(*Form().txtUserName()),
                                QString::fromUtf8("M\u00E4\u2603x"));
    EXPECT_EQ(forms::WidgetOf(*Form().txtUserName())->text(), QString::fromUtf8("M\u00E4x"));
    EXPECT_EQ(Name(State.CurrentGame), Bytes("M\xE4x\0    ", 8));
}

// A box left with nothing or a lone sign in it shows the value that will be written;
// showing it is no edit.
TEST_F(EditingTest, AMoneyBoxLeftWithoutAValueShowsTheHeldValueAgain) {
    Start(3); // record 3 holds 300
    QWidget* window = forms::WidgetOf(Window());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QLineEdit* money = forms::WidgetOf(*Form().txtMoney());
    struct Case {
        const char* typed;
        const char* after;
        std::int32_t money;
        bool changed;
    };
    const Case cases[] = {
        {"", "300", 300, false},
        {"-", "300", 300, false},
        {" + ", "300", 300, false},
        {"7", "7", 7, true},
    };
    for (const Case& c : cases) {
        Form().LoadCurrentGame(3);
        money->setFocus(Qt::MouseFocusReason);
        TypeMoney(c.typed);
        // The pointer over Done takes the focus.
        Form().cmdDone_MouseMove(0, 0, 0, 0);
        EXPECT_NE(QApplication::focusWidget(), money);
        EXPECT_EQ(Form().txtMoney()->Text(), c.after) << '"' << c.typed << '"';
        EXPECT_EQ(State.CurrentGame.Money(), c.money);
        EXPECT_EQ(Form().RecordChanged(), c.changed) << '"' << c.typed << '"';
        EXPECT_EQ(Form().cmdApply()->Enabled(), c.changed);
    }

    // After an edit, the last value that converted.
    Form().LoadCurrentGame(3);
    money->setFocus(Qt::MouseFocusReason);
    TypeMoney("12");
    QTest::keyClick(money, Qt::Key_Backspace);
    QTest::keyClick(money, Qt::Key_Backspace);
    Form().cmdDefault_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(Form().txtMoney()->Text(), "1");
    EXPECT_EQ(State.CurrentGame.Money(), 1);
    EXPECT_TRUE(Form().cmdApply()->Enabled());
    window->hide();
}

} // namespace
} // namespace editor_testing
