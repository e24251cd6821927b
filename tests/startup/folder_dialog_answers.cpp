/*
 * The no-folder message is scripted first. A zero-delay timer then runs `answer` on the visible
 * folder dialog found among the top-level windows. The timer fires only once an event loop runs,
 * which the dialog's modal show provides, so the answer acts in the open dialog. ConfirmFolder and
 * GiveUp build such answers.
 */
#include "tests/startup/folder_dialog_answers.h"

#include "forms/widget_access.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace startup_testing {

void AnswerFolderQuestion(gui_testing::ScriptedMessageBoxes& boxes, FolderDialogAnswer answer) {
    boxes.Expect("Could not find Carmageddon 2 folder\r\rPlease Locate the Folder",
                 forms::MsgBoxButtons::OK, "Velkaro", forms::MsgBoxResult::OK);
    QTimer::singleShot(0, [answer] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<startup::frmPath*>(forms::FormOf(window));
            if (dialog != nullptr && window->isVisible())
                return answer(*dialog);
        }
        ADD_FAILURE() << "the folder dialog is not open";
    });
}

FolderDialogAnswer ConfirmFolder(const std::string& folder) {
    return [folder](startup::frmPath& dialog) {
        dialog.txtDir->SetText(folder);
        forms::WidgetOf(*dialog.cmdOK)->click();
    };
}

FolderDialogAnswer GiveUp(gui_testing::ScriptedMessageBoxes& boxes) {
    // `boxes` is captured by reference and must outlive the answer.
    return [&boxes](startup::frmPath& dialog) {
        boxes.Expect("By canceling, Velkaro will exit\r\rDo you wish to continue with Exit?",
                     forms::MsgBoxButtons::YesNo, "Locate Carmageddon 2", forms::MsgBoxResult::Yes);
        forms::WidgetOf(*dialog.cmdCancel)->click();
    };
}

} // namespace startup_testing
