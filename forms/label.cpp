#include "forms/label.h"

#include "forms/ansi_text.h"
#include "forms/colors.h"

#include <QMouseEvent>

namespace forms {

Label::Label(QWidget* container, const TwipsRect& place) : QLabel(container) {
    setGeometry(place.ToPixels());
    // Captions come from the saved games: never read them as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    foreColor_ = palette().color(QPalette::WindowText);
    backColor_ = palette().color(QPalette::Window);
}

std::string Label::Caption() const {
    return ToAnsi(text());
}

void Label::SetCaption(const std::string& caption) {
    setText(FromAnsi(caption));
}

void Label::SetFont(const FontSpec& font) {
    setFont(MakeFont(font));
}

void Label::SetForeColor(const QColor& color) {
    foreColor_ = color;
    SetWidgetColor(*this, QPalette::WindowText, color);
}

void Label::SetBackColor(const QColor& color) {
    backColor_ = color;
    SetWidgetColor(*this, QPalette::Window, color);
}

void Label::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (clicked)
        emit Click();
}

} // namespace forms
