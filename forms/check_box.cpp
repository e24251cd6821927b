/*
 * Wraps a QCheckBox in a Control through a private Widget subclass that calls back to its owner.
 * Each press raises MouseDown, any point in the rectangle hits the button, and ticking waits on
 * the owner's guard. foreColor_ follows every colour set, so ForeColor reads back the last one.
 */
#include "forms/check_box.h"

#include "forms/ansi_text.h"
#include "forms/colors.h"
#include "forms/mouse.h"
#include "forms/widget_access.h"

#include <QCheckBox>

namespace forms {

class CheckBox::Widget : public QCheckBox {
public:
    Widget(CheckBox& owner, Container container) : QCheckBox(container.Widget()), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Any point inside the widget's rectangle counts as the button, so a click anywhere on the box
    // toggles it.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

    void mousePressEvent(QMouseEvent* event) override {
        const MouseArgs args = PressArgs(*event);
        emit owner_.MouseDown(args.Button, args.Shift, args.X, args.Y);
        QCheckBox::mousePressEvent(event);
        // Accepting after the base handler keeps the press from going on to the container.
        event->accept();
    }

    void nextCheckState() override {
        // Only the unticked-to-ticked step asks the guard, and unticking or an unset guard goes
        // straight through. On a false answer the base is not called, so the state stays.
        if (!isChecked() && owner_.allowTick_ && !owner_.allowTick_())
            return;
        QCheckBox::nextCheckState();
    }

private:
    CheckBox& owner_;
};

CheckBox::CheckBox(Container container, const TwipsRect& place)
    : Control(new Widget(*this, container), place), box_(static_cast<Widget*>(WidgetOf(*this))) {
    // Seeds the colour from the inherited palette, so ForeColor is right before any setter runs.
    foreColor_ = box_->palette().color(QPalette::WindowText);
}

void CheckBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    // A caption is a name to show whole, on one line: an "&" marks no access key.
    box_->setText(FromAnsiOnOneLine(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
}

int CheckBox::Value() const {
    return box_->isChecked() ? 1 : 0;
}

void CheckBox::SetValue(int value) {
    box_->setChecked(value != 0);
}

void CheckBox::SetForeColor(const QColor& color) {
    foreColor_ = color;
    SetWidgetColors(*box_, {{QPalette::WindowText, color}, {QPalette::ButtonText, color}});
}

void CheckBox::SetColors(const QColor& backColor, const QColor& foreColor) {
    foreColor_ = foreColor;
    box_->setAutoFillBackground(true);
    box_->setBackgroundRole(QPalette::Window);
    SetWidgetColors(*box_, {{QPalette::Window, backColor},
                            {QPalette::WindowText, foreColor},
                            {QPalette::ButtonText, foreColor}});
}

} // namespace forms
