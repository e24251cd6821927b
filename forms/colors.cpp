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
        return palette.color(QPalette::Active, QPalette::Base);
    case SystemColorRole::WindowText:
        return palette.color(QPalette::Active, QPalette::Text);
    }
    return {};
}

void SetWidgetColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    SetWidgetColor(widget, role, role, color);
}

void SetWidgetColor(QWidget& widget, QPalette::ColorRole role, QPalette::ColorRole alsoRole,
                    const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    palette.setColor(alsoRole, color);
    widget.setPalette(palette);
}

} // namespace forms
