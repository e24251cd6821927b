/*
 * Labels are QLabels showing the caption converted from single-byte text onto one line. A left
 * press followed by a left release inside the label raises Click. The colours are kept in fields
 * as well as in the palette, so the getters return what was last set.
 */
#include "forms/label.h"

#include "forms/ansi_text.h"
#include "forms/colors.h"
#include "forms/widget_access.h"

#include <QLabel>
#include <QMouseEvent>

namespace forms {

class Label::Widget : public QLabel {
public:
    Widget(Label& owner, Container container) : QLabel(container.Widget()), owner_(owner) {
        // Captions come from the saved games: never read them as markup.
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Any other button clears the press, so it cancels a left click in progress.
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must also be left and inside the label: pressing, then dragging out and
        // letting go raises nothing.
        const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                             rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (clicked)
            emit owner_.Click();
    }

private:
    Label& owner_;
    bool pressed_ = false;
};

Label::Label(Container container, const TwipsRect& place)
    : Control(new Widget(*this, container), place), label_(static_cast<Widget*>(WidgetOf(*this))) {
    // Before any Set, the getters return the palette's own colours.
    foreColor_ = label_->palette().color(QPalette::WindowText);
    backColor_ = label_->palette().color(QPalette::Window);
}

void Label::SetCaption(const std::string& caption) {
    caption_ = caption;
    label_->setText(FromAnsiOnOneLine(caption));
}

void Label::SetForeColor(const QColor& color) {
    foreColor_ = color;
    SetWidgetColor(*label_, QPalette::WindowText, color);
}

void Label::SetBackColor(const QColor& color) {
    backColor_ = color;
    SetWidgetColor(*label_, QPalette::Window, color);
}

void Label::SetOpaque(bool opaque) {
    // Off, no background is painted and what lies beneath shows through.
    label_->setAutoFillBackground(opaque);
}

} // namespace forms
