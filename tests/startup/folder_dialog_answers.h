#pragma once
// Answers to the window start's question for the game folder in GUI tests: the
// message that no folder was found, then the folder dialog, which the start shows
// modally; the answer acts in the dialog once it is open.

#include "startup/frmPath.h"
#include "tests/forms/scripted_message_boxes.h"

#include <functional>
#include <string>

namespace startup_testing {

using FolderDialogAnswer = std::function<void(startup::frmPath&)>;

// Scripts the message and has `answer` act in the folder dialog when it opens.
void AnswerFolderQuestion(gui_testing::ScriptedMessageBoxes& boxes, FolderDialogAnswer answer);

// Types `folder` into the dialog's text box and presses OK.
FolderDialogAnswer ConfirmFolder(const std::string& folder);
// Presses Cancel and answers the confirmation with Yes.
FolderDialogAnswer GiveUp(gui_testing::ScriptedMessageBoxes& boxes);

} // namespace startup_testing
