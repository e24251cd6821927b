/*
 * Wraps a QPushButton in a Control that forwards clicked as Click, while a private Widget subclass
 * reports moves as MouseMove. Caption reads back the shown text, so after SetPicture, which clears
 * it, Caption is empty.
 */
#include "forms/command_button.h"

#include "forms/ansi_text.h"
#include "forms/colors.h"
#include "forms/mouse.h"
#include "forms/widget_access.h"

#include <QPushButton>

namespace forms {

class CommandButton::Widget : public QPushButton {
public:
    Widget(CommandButton& owner, Container container)
        : QPushButton(container.Widget()), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
        // Enter clicks the focused button as the space bar does, also outside dialogs.
        setAutoDefault(true);
        // Without tracking a widget sees no MouseMove while no mouse button is down.
        setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        // The base handler runs in every state, and only an enabled button passes the move on as
        // MouseMove.
        QPushButton::mouseMoveEvent(event);
        if (!isEnabled())
            return;
        const MouseArgs args = MoveArgs(*event);
        emit owner_.MouseMove(args.Button, args.Shift, args.X, args.Y);
    }

private:
    CommandButton& owner_;
};

CommandButton::CommandButton(Container container, const TwipsRect& place)
    : Control(new Widget(*this, container), place), button_(static_cast<Widget*>(WidgetOf(*this))) {
    // Both mouse and keyboard activation reach the toolkit's clicked signal, so both raise Click.
    connect(button_, &QPushButton::clicked, this, &CommandButton::Click);
}

std::string CommandButton::Caption() const {
    return ToAnsi(button_->text());
}

void CommandButton::SetCaption(const std::string& caption) {
    button_->setText(FromAnsi(caption));
}

void CommandButton::SetPicture(const QPixmap& picture) {
    button_->setText(QString());
    button_->setIcon(QIcon(picture));
    // The icon is shown at the picture's own pixel size, not the style's default icon size.
    button_->setIconSize(picture.size());
}

void CommandButton::SetBackColor(const QColor& color) {
    SetWidgetColors(*button_, {{QPalette::Button, color}, {QPalette::Window, color}});
}

} // namespace forms
