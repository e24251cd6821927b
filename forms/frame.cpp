#include "forms/frame.h"

#include "forms/colors.h"
#include "forms/image.h"
#include "forms/label.h"

namespace forms {

Frame::Frame(QWidget* container, const TwipsRect& place) : QFrame(container) {
    setGeometry(place.ToPixels());
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void Frame::SetBackColor(const QColor& color) {
    SetWidgetColor(*this, QPalette::Window, color);
}

void Frame::SetForeColor(const QColor& color) {
    SetWidgetColor(*this, QPalette::WindowText, color);
}

void StackGraphicalControls(QWidget& container) {
    const auto children = container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (qobject_cast<Label*>(child))
            child->lower();
    }
    for (QWidget* child : children) {
        if (qobject_cast<Image*>(child))
            child->lower();
    }
}

} // namespace forms
