/*
 * Reads system colours from the application palette and applies a control's colour changes as one
 * new palette.
 */
#include "forms/colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace forms {

QColor SystemColor(SystemColorRole role) {
    const QPalette palette = QApplication::palette();
    switch (role) {
    case SystemColorRole::ButtonText:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    case SystemColorRole::WindowBackground:
        // WindowBackground maps to Base, the role of text fields and lists.
        return palette.color(QPalette::Active, QPalette::Base);
    case SystemColorRole::WindowText:
        return palette.color(QPalette::Active, QPalette::Text);
    }
    return {};
}

void SetWidgetColors(QWidget& widget, std::initializer_list<WidgetColor> colors) {
    const QPalette& current = widget.palette();
    QPalette palette = current;
    for (const WidgetColor& color : colors)
        palette.setColor(color.role, color.color);
    // setPalette is skipped only when the widget already has its own palette with the same colours
    // and the same set of explicitly set roles.
    if (widget.testAttribute(Qt::WA_SetPalette) && palette == current &&
        palette.resolveMask() == current.resolveMask())
        return;
    widget.setPalette(palette);
}

void SetWidgetColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    SetWidgetColors(widget, {{role, color}});
}

} // namespace forms
