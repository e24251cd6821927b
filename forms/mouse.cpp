/*
 * Turns Qt mouse events into handler arguments: buttons and modifier keys become small bit codes,
 * and the position, relative to the widget, becomes twips.
 */
#include "forms/mouse.h"

#include "forms/twips.h"

namespace forms {

namespace {

int ButtonCode(Qt::MouseButtons buttons) {
    int code = 0;
    // Codes add up, so left and middle held together give 5.
    if (buttons & Qt::LeftButton)
        code |= LeftButton;
    if (buttons & Qt::RightButton)
        code |= RightButton;
    if (buttons & Qt::MiddleButton)
        code |= MiddleButton;
    return code;
}

int ShiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    // Shift with Alt gives 5, Ctrl alone 2.
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

MouseArgs ArgsOf(const QMouseEvent& event, int button) {
    const QPointF position = event.position();
    return {button, ShiftCode(event.modifiers()), ToTwips(static_cast<float>(position.x())),
            ToTwips(static_cast<float>(position.y()))};
}

} // namespace

MouseArgs PressArgs(const QMouseEvent& event) {
    // For a press, button() is the one button that went down, whereas buttons() holds every button
    // held down.
    return ArgsOf(event, ButtonCode(event.button()));
}

MouseArgs MoveArgs(const QMouseEvent& event) {
    return ArgsOf(event, ButtonCode(event.buttons()));
}

} // namespace forms
