/*
 * Installs responders into the forms message-box hook: a default that fails the running test, and
 * ScriptedMessageBoxes, which while alive sends every box to Answer and checks it against the next
 * scripted entry. The destructor reports leftovers and reinstalls the failing default; a second
 * live object takes the hook from the first.
 */
#include "tests/forms/scripted_message_boxes.h"

#include <gtest/gtest.h>

namespace gui_testing {

namespace {

std::string Describe(const forms::MessageBoxRequest& request) {
    // Also the comparison key: two requests match only when prompt, title and button set all
    // agree.
    return "\"" + request.Prompt + "\" titled \"" + request.Title + "\" with " +
           (request.Buttons == forms::MsgBoxButtons::OK ? "OK" : "Yes and No");
}

forms::MsgBoxResult Refuse(const forms::MessageBoxRequest& request) {
    ADD_FAILURE() << "unexpected message box " << Describe(request);
    // Answers as if No or OK were pressed, so the code under test can carry on after the failure.
    return request.Buttons == forms::MsgBoxButtons::OK ? forms::MsgBoxResult::OK
                                                       : forms::MsgBoxResult::No;
}

} // namespace

void FailOnEveryMessageBox() {
    forms::SetMessageBoxResponder(Refuse);
}

ScriptedMessageBoxes::ScriptedMessageBoxes() {
    // The lambda holds this; the destructor replaces the responder, so the pointer is not used
    // after the object is gone.
    forms::SetMessageBoxResponder(
        [this](const forms::MessageBoxRequest& request) { return Answer(request); });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    for (const auto& left : script_)
        ADD_FAILURE() << "scripted message box never shown: " << Describe(left.request);
    FailOnEveryMessageBox();
}

void ScriptedMessageBoxes::Expect(const std::string& prompt, forms::MsgBoxButtons buttons,
                                  const std::string& title, forms::MsgBoxResult answer) {
    // A null failure means the box answers normally.
    script_.push_back({{prompt, buttons, title}, answer, nullptr});
}

void ScriptedMessageBoxes::ExpectFailing(const std::string& prompt, forms::MsgBoxButtons buttons,
                                         const std::string& title, std::exception_ptr failure) {
    // The OK answer is never returned, because Answer rethrows the failure first.
    script_.push_back({{prompt, buttons, title}, forms::MsgBoxResult::OK, std::move(failure)});
}

void ScriptedMessageBoxes::Reset() {
    script_.clear();
    shown_.clear();
}

forms::MsgBoxResult ScriptedMessageBoxes::Answer(const forms::MessageBoxRequest& request) {
    // Recorded first, so Shown also lists refused and mismatched boxes.
    shown_.push_back(request);
    if (script_.empty())
        return Refuse(request);
    // Copied out before pop_front destroys the front entry.
    const Scripted next = script_.front();
    script_.pop_front();
    // A mismatch fails the test, but the entry is still used up and its answer given.
    EXPECT_EQ(Describe(request), Describe(next.request)) << "message box differs from the script";
    if (next.failure)
        std::rethrow_exception(next.failure);
    return next.answer;
}

} // namespace gui_testing
