/*
 * Makes frames as borderless widgets that take no focus and paint their own background, sets their
 * colours through the palette, and restacks a container's direct children so that images lie
 * lowest, labels above them and every other widget keeps its place on top.
 */
#include "forms/frame.h"

#include "forms/colors.h"
#include "forms/image.h"
#include "forms/label.h"
#include "forms/widget_access.h"

#include <QFrame>

namespace forms {

namespace {

QFrame* NewFrame(Container container) {
    auto* frame = new QFrame(container.Widget());
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFocusPolicy(Qt::NoFocus);
    // Without this the Window colour set by SetBackColor would not be painted.
    frame->setAutoFillBackground(true);
    return frame;
}

// The control of ours that `widget` shows, if it is of the given kind.
template <class Kind> bool Shows(const QWidget& widget) {
    return widget.findChild<Kind*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

} // namespace

Frame::Frame(Container container, const TwipsRect& place) : Control(NewFrame(container), place) {}

void Frame::SetBackColor(const QColor& color) {
    SetWidgetColor(*WidgetOf(*this), QPalette::Window, color);
}

void Frame::SetForeColor(const QColor& color) {
    SetWidgetColor(*WidgetOf(*this), QPalette::WindowText, color);
}

// Each lower() sends a child to the bottom, so labels go down first and images then go beneath
// them: children Button, Label, Image end as Image, Label, Button from the bottom up.
void StackGraphicalControls(Container container) {
    const auto children = container.Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (Shows<Label>(*child))
            child->lower();
    }
    for (QWidget* child : children) {
        if (Shows<Image>(*child))
            child->lower();
    }
}

} // namespace forms
