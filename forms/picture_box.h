#pragma once
// A picture box used as a plain coloured square, with a thin dark edge.

#include "forms/twips.h"

#include <QColor>
#include <QWidget>

namespace forms {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* container, const TwipsRect& place);

    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

signals:
    void MouseDown(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor backColor_;
};

} // namespace forms
