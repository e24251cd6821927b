#pragma once
// Colours as RGB triplets, or as a system colour named by its role.

#include <QColor>
#include <QPalette>
#include <initializer_list>

class QWidget;

namespace forms {

inline QColor Rgb(int red, int green, int blue) {
    return QColor(red, green, blue);
}

enum class SystemColorRole {
    ButtonText,
    WindowBackground, // the background of text areas and lists, not of dialogs
    WindowText,
};

QColor SystemColor(SystemColorRole role);

struct WidgetColor {
    QPalette::ColorRole role;
    QColor color;
};

// Sets colours of a control for every state (active, inactive, disabled), all in one
// new palette: each palette change costs Qt the whole palette's resolution, which adds
// up over a window's many controls. Colours the control already has as its own change
// nothing.
void SetWidgetColors(QWidget& widget, std::initializer_list<WidgetColor> colors);
// The same for one colour.
void SetWidgetColor(QWidget& widget, QPalette::ColorRole role, const QColor& color);

} // namespace forms
