/*
 * Joins the failed action, the file name, the write's reason and the closing note into one OK
 * message box under WriteTitle.
 */
#include "editor/write_failure.h"

#include "editor/frmMain.h"
#include "forms/message_box.h"

namespace editor {

void TellNotWritten(const std::string& failed, const std::string& file,
                    const store::WriteResult& written, const std::string& then) {
    forms::MsgBox(failed + "\r" + file + "\r" + written.status.Reason() + "\r\r" + then,
                  forms::MsgBoxButtons::OK, WriteTitle);
}

} // namespace editor
