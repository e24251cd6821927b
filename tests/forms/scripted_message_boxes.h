#pragma once
// Message boxes in GUI tests. No real box ever opens: by default any box fails the
// running test; a test that expects boxes scripts them, in order, with the answer
// to give. A box that differs from the next scripted one fails the test, and so do
// scripted boxes that never came.

#include "forms/message_box.h"

#include <deque>
#include <exception>
#include <string>
#include <vector>

namespace gui_testing {

class ScriptedMessageBoxes {
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void Expect(const std::string& prompt, forms::MsgBoxButtons buttons, const std::string& title,
                forms::MsgBoxResult answer);
    // A box that, once asked for, fails to show with `failure` (as under a lack of memory).
    void ExpectFailing(const std::string& prompt, forms::MsgBoxButtons buttons,
                       const std::string& title, std::exception_ptr failure);
    // Every box asked for so far, scripted or not.
    const std::vector<forms::MessageBoxRequest>& Shown() const { return shown_; }
    // Forgets what was scripted and shown.
    void Reset();

private:
    struct Scripted {
        forms::MessageBoxRequest request;
        forms::MsgBoxResult answer;
        std::exception_ptr failure;
    };
    forms::MsgBoxResult Answer(const forms::MessageBoxRequest& request);

    std::deque<Scripted> script_;
    std::vector<forms::MessageBoxRequest> shown_;
};

// What the test program installs before any test runs: every box fails the test.
void FailOnEveryMessageBox();

} // namespace gui_testing
