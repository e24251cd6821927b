/*
 * Shows a failure as a message box: the number, one space, then the description.
 */
#include "forms/failure.h"

#include "forms/message_box.h"

namespace forms {

void ReportFailure(int number, const std::string& description) {
    MsgBox(std::to_string(number) + " " + description, MsgBoxButtons::OK, "An error occured");
}

} // namespace forms
