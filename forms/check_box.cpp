#include "forms/check_box.h"

#include "forms/ansi_text.h"
#include "forms/colors.h"
#include "forms/mouse.h"

namespace forms {

CheckBox::CheckBox(QWidget* container, const TwipsRect& place) : QCheckBox(container) {
    setGeometry(place.ToPixels());
    setFocusPolicy(Qt::StrongFocus);
    foreColor_ = palette().color(QPalette::WindowText);
}

void CheckBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    // A caption is a name to show whole: an "&" marks no access key.
    setText(FromAnsi(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
}

void CheckBox::SetForeColor(const QColor& color) {
    foreColor_ = color;
    SetWidgetColor(*this, QPalette::WindowText, QPalette::ButtonText, color);
}

void CheckBox::SetBackColor(const QColor& color) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    SetWidgetColor(*this, QPalette::Window, color);
}

bool CheckBox::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void CheckBox::mousePressEvent(QMouseEvent* event) {
    const MouseArgs args = PressArgs(*event);
    emit MouseDown(args.Button, args.Shift, args.X, args.Y);
    QCheckBox::mousePressEvent(event);
    event->accept();
}

void CheckBox::nextCheckState() {
    if (!isChecked() && allowTick_ && !allowTick_())
        return;
    QCheckBox::nextCheckState();
}

} // namespace forms
