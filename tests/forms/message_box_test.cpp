/*
 * Tests MsgBox both as a real QMessageBox, which a timer reads and closes by its default button,
 * and through ScriptedMessageBoxes, which answers in order and fails the test on surprises.
 * EXPECT_NONFATAL_FAILURE from gtest-spi catches the failures the script adds, so their messages
 * can be checked.
 */
#include "forms/message_box.h"
#include "tests/forms/scripted_message_boxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using forms::MsgBoxButtons;
using forms::MsgBoxResult;

// What a real box looked like while it was open.
struct SeenBox {
    QString title;
    QString text;
    // Starts as Information so that a box without an icon shows up as a change to NoIcon.
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons;
    QString defaultButton;
};

// Shows a real box and presses its default button (Enter) once it is open.
MsgBoxResult ShowRealBoxAndPressEnter(const std::string& prompt, MsgBoxButtons buttons,
                                      SeenBox& seen) {
    // An empty responder lets MsgBox open a real box, which this helper relies on.
    forms::SetMessageBoxResponder({});
    // The timer fires inside the box's modal loop, where it is the active modal widget; when there
    // is none, nothing is recorded or pressed.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text().remove(QLatin1Char('&'));
        if (QPushButton* defaultButton = box->defaultButton())
            seen.defaultButton = defaultButton->text().remove(QLatin1Char('&'));
        // Clicking the default button ends the modal loop, and MsgBox returns that button's
        // result.
        box->defaultButton()->click();
    });
    const MsgBoxResult result = forms::MsgBox(prompt, buttons, "Velkaro");
    // Puts back the failing responder so that a later test fails on any box.
    gui_testing::FailOnEveryMessageBox();
    return result;
}

TEST(MessageBox, ARealBoxHasNoIconBreaksLinesAtCarriageReturnsAndDefaultsToItsFirstButton) {
    SeenBox seen;
    EXPECT_EQ(
        ShowRealBoxAndPressEnter("Could not find it\r\rPlease look", MsgBoxButtons::YesNo, seen),
        MsgBoxResult::Yes);
    EXPECT_EQ(seen.title, QStringLiteral("Velkaro"));
    // Each carriage return becomes a newline: "\r\r" gives "\n\n".
    EXPECT_EQ(seen.text, QStringLiteral("Could not find it\n\nPlease look"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons.size(), 2);
    EXPECT_EQ(seen.defaultButton, QStringLiteral("Yes"));

    SeenBox ok;
    EXPECT_EQ(ShowRealBoxAndPressEnter("Done", MsgBoxButtons::OK, ok), MsgBoxResult::OK);
    EXPECT_EQ(ok.buttons, QStringList{QStringLiteral("OK")});
}

TEST(MessageBox, ScriptedBoxesAnswerInTurn) {
    gui_testing::ScriptedMessageBoxes boxes;
    // Two identical requests with different answers show that the answer comes from the script's
    // order.
    boxes.Expect("Apply Changes?", MsgBoxButtons::YesNo, "Writing Changes to File",
                 MsgBoxResult::Yes);
    boxes.Expect("Apply Changes?", MsgBoxButtons::YesNo, "Writing Changes to File",
                 MsgBoxResult::No);
    EXPECT_EQ(forms::MsgBox("Apply Changes?", MsgBoxButtons::YesNo, "Writing Changes to File"),
              MsgBoxResult::Yes);
    EXPECT_EQ(forms::MsgBox("Apply Changes?", MsgBoxButtons::YesNo, "Writing Changes to File"),
              MsgBoxResult::No);
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST(MessageBox, AnUnscriptedOrDifferentBoxFailsTheTest) {
    // With no script the default responder adds the "unexpected message box" failure.
    EXPECT_NONFATAL_FAILURE(forms::MsgBox("Surprise", MsgBoxButtons::OK, "Velkaro"),
                            "unexpected message box");
    // The block's boxes object is destroyed at the block's end; "Two" differs from the scripted
    // "One".
    EXPECT_NONFATAL_FAILURE(
        {
            gui_testing::ScriptedMessageBoxes boxes;
            boxes.Expect("One", MsgBoxButtons::OK, "Velkaro", MsgBoxResult::OK);
            forms::MsgBox("Two", MsgBoxButtons::OK, "Velkaro");
        },
        "differs from the script");
}

TEST(MessageBox, AScriptedBoxThatNeverCameFailsTheTest) {
    // The destructor reports the scripted box that was never asked for.
    EXPECT_NONFATAL_FAILURE(
        {
            gui_testing::ScriptedMessageBoxes boxes;
            boxes.Expect("Remove SavedGame?", MsgBoxButtons::YesNo, "Writing Changes to File",
                         MsgBoxResult::Yes);
        },
        "never shown");
}

TEST(MessageBox, ResetForgetsTheScript) {
    gui_testing::ScriptedMessageBoxes boxes;
    boxes.Expect("One", MsgBoxButtons::OK, "Velkaro", MsgBoxResult::OK);
    // An empty script leaves the destructor nothing to report.
    boxes.Reset();
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
