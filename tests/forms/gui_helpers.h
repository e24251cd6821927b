#pragma once
// Small helpers of the GUI tests.

#include <QString>
#include <QWidget>
#include <vector>

namespace gui_testing {

// forms::RunProgram, ended with 99 instead when the program has not ended after ten
// seconds, so that a fault cannot keep the test running.
int RunProgramWithWatchdog();

// The controls in the order in which Tab visits them, starting at the first of them;
// widgets that are not among them are left out.
std::vector<QWidget*> TabOrderOf(const std::vector<QWidget*>& controls);

// Types `text` into `widget` one character a key, as a keyboard of another language or
// an input method does; QTest's own typing takes only ASCII.
void TypeCharacters(QWidget* widget, const QString& text);

} // namespace gui_testing
