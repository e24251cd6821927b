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
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), owner_.backColor_);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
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
