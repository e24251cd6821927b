#include "forms/picture_box.h"

#include "forms/mouse.h"

#include <QPainter>

namespace forms {

PictureBox::PictureBox(QWidget* container, const TwipsRect& place)
    : QWidget(container), backColor_(Qt::white) {
    setGeometry(place.ToPixels());
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::SetBackColor(const QColor& color) {
    if (color == backColor_)
        return;
    backColor_ = color;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const MouseArgs args = PressArgs(*event);
    emit MouseDown(args.Button, args.Shift, args.X, args.Y);
}

} // namespace forms
