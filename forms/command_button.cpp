#include "forms/command_button.h"

#include "forms/ansi_text.h"
#include "forms/colors.h"
#include "forms/mouse.h"

namespace forms {

CommandButton::CommandButton(QWidget* container, const TwipsRect& place) : QPushButton(container) {
    setGeometry(place.ToPixels());
    setFocusPolicy(Qt::StrongFocus);
    // Enter clicks the focused button as the space bar does, also outside dialogs.
    setAutoDefault(true);
    // Without tracking a widget sees no MouseMove while no mouse button is down.
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

std::string CommandButton::Caption() const {
    return ToAnsi(text());
}

void CommandButton::SetCaption(const std::string& caption) {
    setText(FromAnsi(caption));
}

void CommandButton::SetPicture(const QPixmap& picture) {
    setText(QString());
    setIcon(QIcon(picture));
    setIconSize(picture.size());
}

void CommandButton::SetFont(const FontSpec& font) {
    setFont(MakeFont(font));
}

void CommandButton::SetBackColor(const QColor& color) {
    SetWidgetColor(*this, QPalette::Button, QPalette::Window, color);
}

void CommandButton::SetFocus() {
    if (isEnabled() && isVisibleTo(window()))
        setFocus(Qt::OtherFocusReason);
}

void CommandButton::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    if (!isEnabled())
        return;
    const MouseArgs args = MoveArgs(*event);
    emit MouseMove(args.Button, args.Shift, args.X, args.Y);
}

} // namespace forms
