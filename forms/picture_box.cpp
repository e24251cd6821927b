#include "forms/picture_box.h"

#include "forms/mouse.h"
#include "forms/widget_access.h"

#include <QPainter>
#include <QWidget>

namespace forms {

class PictureBox::Widget : public QWidget {
public:
    Widget(PictureBox& owner, Container container) : QWidget(container.Widget()), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // The background within a black line one pixel wide. The line is filled, not drawn
    // with a pen: a window shows many boxes, and Qt's pen costs several fills.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int w = width();
        const int h = height();
        painter.fillRect(1, 1, w - 2, h - 2, owner_.backColor_);
        painter.fillRect(0, 0, w, 1, Qt::black);
        painter.fillRect(0, h - 1, w, 1, Qt::black);
        painter.fillRect(0, 1, 1, h - 2, Qt::black);
        painter.fillRect(w - 1, 1, 1, h - 2, Qt::black);
    }

    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        const MouseArgs args = PressArgs(*event);
        emit owner_.MouseDown(args.Button, args.Shift, args.X, args.Y);
    }

private:
    PictureBox& owner_;
};

PictureBox::PictureBox(Container container, const TwipsRect& place)
    : Control(new Widget(*this, container), place), box_(static_cast<Widget*>(WidgetOf(*this))),
      backColor_(Qt::white) {}

void PictureBox::SetBackColor(const QColor& color) {
    if (color == backColor_)
        return;
    backColor_ = color;
    box_->update();
}

} // namespace forms
