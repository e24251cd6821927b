#pragma once
// The one message box of the windows: modal, a text, a title, OK or Yes and No,
// no icon, the first button the default. A carriage return in the text starts a
// new line. Tests put a responder in place of the user.

#include <functional>
#include <string>

namespace forms {

enum class MsgBoxButtons { OK, YesNo };
enum class MsgBoxResult { OK, Yes, No };

struct MessageBoxRequest {
    std::string Prompt; // single-byte text
    MsgBoxButtons Buttons;
    std::string Title;
};

MsgBoxResult MsgBox(const std::string& prompt, MsgBoxButtons buttons, const std::string& title);

// While a responder is set, MsgBox asks it instead of showing a box. An empty
// responder brings the real boxes back.
using MessageBoxResponder = std::function<MsgBoxResult(const MessageBoxRequest&)>;
void SetMessageBoxResponder(MessageBoxResponder responder);

} // namespace forms
