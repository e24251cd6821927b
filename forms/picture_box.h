#pragma once
// A picture box used as a plain coloured square, with a thin dark edge.

#include "forms/control.h"

#include <QColor>

namespace forms {

class PictureBox : public Control {
    Q_OBJECT
public:
    PictureBox(Container container, const TwipsRect& place);

    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);

signals:
    void MouseDown(int button, int shift, float x, float y);

private:
    class Widget;
    Widget* box_;
    QColor backColor_;
};

} // namespace forms
