#pragma once
// Colours as RGB triplets, or as a system colour named by its role.

#include <QColor>
#include <QPalette>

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

// Sets one colour of a control for every state (active, inactive, disabled).
void SetWidgetColor(QWidget& widget, QPalette::ColorRole role, const QColor& color);
// The same for two roles at once: the control takes one new palette, not two.
void SetWidgetColor(QWidget& widget, QPalette::ColorRole role, QPalette::ColorRole alsoRole,
                    const QColor& color);

} // namespace forms
