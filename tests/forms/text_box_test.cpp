/*
 * Tests TextBox's limits on input. The maximum length and the single-byte check stop typed, pasted
 * and inserted text but not text set by SetText; an input rule refuses typed text; LostFocus comes
 * only when focus moves elsewhere in the window. Each test starts with a box limited to 5 inside a
 * hidden window.
 */
#include "forms/text_box.h"
#include "forms/widget_access.h"
#include "tests/forms/gui_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class TextBoxTest : public ::testing::Test {
protected:
    // Every test starts with a limit of 5 unless it changes it.
    TextBoxTest() { box->SetMaxLength(5); }

    QWidget window;
    forms::TextBox* box = new forms::TextBox(&window, {0, 0, 1500, 300});
    QLineEdit* edit = forms::WidgetOf(*box);
};

TEST_F(TextBoxTest, AnAssignedTextShowsWholeWhileTypingStopsAtTheLimit) {
    QSignalSpy changes(box, &forms::TextBox::Change);
    // Assigned text beyond the limit is kept whole and raises one Change.
    box->SetText("1234567");
    EXPECT_EQ(box->Text(), "1234567");
    EXPECT_EQ(changes.count(), 1);

    box->SetText("");
    QTest::keyClicks(edit, QStringLiteral("abcdefgh"));
    EXPECT_EQ(box->Text(), "abcde");
    // SetText("") is the second Change and the five accepted keys raise five more; the last three
    // keys raise none: 1 + 1 + 5 = 7.
    EXPECT_EQ(changes.count(), 1 + 1 + 5) << "one Change per accepted key";
}

TEST_F(TextBoxTest, AnOverLongTextCanBeShortenedButNotLengthened) {
    box->SetText("1234567");
    QTest::keyClick(edit, Qt::Key_End);
    // Typing at the end of an over-long text is refused, since it would lengthen it.
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(box->Text(), "1234567");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Three backspaces leave 4 characters, so exactly one more key fits: "xy" gives "1234x".
    EXPECT_EQ(box->Text(), "1234");
    QTest::keyClicks(edit, QStringLiteral("xy"));
    EXPECT_EQ(box->Text(), "1234x");
}

TEST_F(TextBoxTest, TypingOverASelectionInAFullBoxReplacesIt) {
    box->SetText("abcde");
    edit->selectAll();
    // Replacing five characters with one shortens the text, so it is allowed in a full box.
    QTest::keyClick(edit, Qt::Key_Z);
    EXPECT_EQ(box->Text(), "z");
}

TEST_F(TextBoxTest, PastingTakesOnlyWhatFits) {
    box->SetText("ab");
    edit->end(false);
    QApplication::clipboard()->setText(QStringLiteral("123456789"));
    // "ab" leaves room for 3 of the 9 characters: "ab123".
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(box->Text(), "ab123");
}

TEST_F(TextBoxTest, TheContextMenusPasteAlsoTakesOnlyWhatFits) {
    box->SetText("abcd");
    edit->end(false);
    QApplication::clipboard()->setText(QStringLiteral("123456789"));
    bool pasted = false;
    // The menu runs its own loop: choose Paste once it is open.
    QTimer::singleShot(0, [&pasted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QLatin1String("&Paste"))) {
                action->trigger();
                pasted = true;
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    EXPECT_TRUE(pasted);
    // "abcd" leaves room for one character: "abcd1".
    EXPECT_EQ(box->Text(), "abcd1");
}

TEST_F(TextBoxTest, AnyOtherInputThatWouldPassTheLimitIsUndone) {
    box->SetText("abcd");
    edit->end(false);
    // "xyz" would make 7 characters, more than 5, so the insert is undone whole rather than cut;
    // "x" fits.
    edit->insert(QStringLiteral("xyz")); // as a drop or the standard paste does
    EXPECT_EQ(box->Text(), "abcd");
    edit->insert(QStringLiteral("x"));
    EXPECT_EQ(box->Text(), "abcdx");
}

// The limit counts bytes of the single-byte form, which a character outside the
// code page does not have: the box would show it and hand back "?".
TEST_F(TextBoxTest, ABoxWithALimitTakesNoCharacterThatHasNoSingleByteForm) {
    // The snowman is refused and é kept; Text() hands back é's single byte while the editor shows
    // the character.
    gui_testing::TypeCharacters(edit, QString::fromUtf8("a\u2603b\u00E9"));
    EXPECT_EQ(box->Text(), "ab\xE9");
    EXPECT_EQ(edit->text(), QString::fromUtf8("ab\u00E9"));
    // U+0100 is refused as well, leaving the text unchanged.
    edit->insert(QString::fromUtf8("\u0100"));
    EXPECT_EQ(box->Text(), "ab\xE9");
    QApplication::clipboard()->setText(QString::fromUtf8("c\u2603d"));
    // The paste takes "c" and stops at the snowman, so "d" is dropped although there is room.
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(box->Text(), "ab\xE9"
                           "c")
        << "the paste stops before the character";
    EXPECT_TRUE(box->TextHasAnsiForm());
}

TEST_F(TextBoxTest, AnAssignedTextIsShownWholeAndSaysWhetherItHasASingleByteForm) {
    // A question mark in the assigned text is its own character, so the text still has a
    // single-byte form.
    box->SetText("C:\\Games\\?");
    EXPECT_TRUE(box->TextHasAnsiForm()) << "a question mark of its own";
    // A limit of 0 lifts the check, so the typed character is taken; Text() gives "?" for it and
    // TextHasAnsiForm turns false.
    box->SetMaxLength(0);
    gui_testing::TypeCharacters(edit, QString::fromUtf8("\u65E5"));
    EXPECT_EQ(box->Text(), "C:\\Games\\??");
    EXPECT_FALSE(box->TextHasAnsiForm());
}

TEST_F(TextBoxTest, TheInputRuleRefusesTypedTextsButNotAssignedOnes) {
    // Typed 'a' and '-' are refused; SetText("abc") below passes despite the rule.
    box->SetInputRule([](const std::string& text) {
        return text.find_first_not_of("0123456789") == std::string::npos;
    });
    QTest::keyClicks(edit, QStringLiteral("1a2-3"));
    EXPECT_EQ(box->Text(), "123");
    edit->insert(QStringLiteral("x"));
    EXPECT_EQ(box->Text(), "123");
    box->SetText("abc");
    EXPECT_EQ(box->Text(), "abc");
}

TEST_F(TextBoxTest, LostFocusComesWhenTheFocusMovesOnWithinTheWindow) {
    auto* other = new forms::TextBox(&window, {0, 400, 1500, 300});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus(Qt::MouseFocusReason);
    QSignalSpy lost(box, &forms::TextBox::LostFocus);
    // Moving focus by Tab to the other box raises LostFocus once.
    forms::WidgetOf(*other)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lost.count(), 1);

    // The box's own context menu keeps the user in the box.
    edit->setFocus(Qt::MouseFocusReason);
    // Closes the popup from inside its loop; the focus moving to the box's own context menu must
    // not raise LostFocus.
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    EXPECT_EQ(lost.count(), 1);
}

TEST_F(TextBoxTest, WithoutALimitEverythingIsTaken) {
    // A limit of 0 means no limit, so all ten keys are taken.
    box->SetMaxLength(0);
    QTest::keyClicks(edit, QStringLiteral("abcdefghij"));
    EXPECT_EQ(box->Text(), "abcdefghij");
}

} // namespace
