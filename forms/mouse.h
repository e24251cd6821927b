#pragma once
// What a mouse event tells a handler: the button codes (1 left, 2 right, 4 middle),
// the shift keys (1 Shift, 2 Ctrl, 4 Alt) and the position in twips.

#include <QMouseEvent>

namespace forms {

constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int MiddleButton = 4;

struct MouseArgs {
    int Button; // MouseDown: the button pressed; MouseMove: every button held down
    int Shift;
    float X;
    float Y;
};

// For a press: the button that went down.
MouseArgs PressArgs(const QMouseEvent& event);
// For a move: the buttons that are held down, added up.
MouseArgs MoveArgs(const QMouseEvent& event);

} // namespace forms
