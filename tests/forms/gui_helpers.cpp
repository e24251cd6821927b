/*
 * Implements the GUI test helpers: RunProgram under a ten-second watchdog, typing that carries
 * each character's text in its own key event, and reading tab order off Qt's focus chain.
 */
#include "tests/forms/gui_helpers.h"

#include "forms/form.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace gui_testing {

int RunProgramWithWatchdog() {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    // The timer lives on the stack for the whole run and is destroyed when the function returns,
    // so it cannot fire in a later test.
    watchdog.start(10000);
    return forms::RunProgram();
}

void TypeCharacters(QWidget* widget, const QString& text) {
    for (qsizetype at = 0; at < text.size();) {
        // A high surrogate starts a pair; both code units go in one key event, so a character
        // outside the basic plane is one key.
        const qsizetype length = text.at(at).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(at, length),
                            Qt::NoModifier);
        at += length;
    }
}

std::vector<QWidget*> TabOrderOf(const std::vector<QWidget*>& controls) {
    std::vector<QWidget*> chain;
    if (controls.empty())
        return chain;
    QWidget* widget = controls.front();
    // nextInFocusChain wraps around, so the walk ends back at the first control; widgets that are
    // not among the controls are skipped.
    do {
        if (std::find(controls.begin(), controls.end(), widget) != controls.end())
            chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != controls.front());
    return chain;
}

} // namespace gui_testing
