#pragma once
// An image: a picture stretched to the control's size. It raises nothing.

#include "forms/control.h"

#include <QPixmap>

namespace forms {

class Image : public Control {
    Q_OBJECT
public:
    Image(Container container, const TwipsRect& place);

    // The picture as given; the control shows it stretched to its size.
    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);

private:
    class Widget;
    Widget* image_;
    QPixmap picture_;
};

} // namespace forms
