/*
 * Answers each shared property straight from the control's toolkit widget. Container turns a Frame
 * into the widget that holds its children.
 */
#include "forms/control.h"

#include "forms/frame.h"
#include "forms/widget_access.h"

#include <QWidget>

namespace forms {

Container::Container(const Frame* frame) : widget_(WidgetOf(*frame)) {}

// The widget is the control's QObject parent, so deleting the widget deletes the control.
Control::Control(QWidget* widget, const TwipsRect& place) : QObject(widget), widget_(widget) {
    widget->setGeometry(place.ToPixels());
}

bool Control::Enabled() const {
    return widget_->isEnabled();
}

void Control::SetEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

bool Control::Visible() const {
    // isHidden, not isVisible: a control counts as visible while its window is not yet shown.
    return !widget_->isHidden();
}

void Control::SetVisible(bool visible) {
    widget_->setVisible(visible);
}

void Control::SetFont(const FontSpec& font) {
    widget_->setFont(MakeFont(font));
}

bool Control::CanTakeFocus() const {
    return widget_->isEnabled() && widget_->isVisibleTo(widget_->window()) &&
           widget_->focusPolicy() != Qt::NoFocus;
}

void Control::SetFocus() {
    if (CanTakeFocus())
        widget_->setFocus(Qt::OtherFocusReason);
}

} // namespace forms
