#pragma once
// An image: a picture stretched to the control's size. It raises nothing.

#include "forms/control.h"

#include <QPixmap>
#include <QSize>
#include <functional>
#include <vector>

namespace forms {

class Image : public Control {
    Q_OBJECT
public:
    Image(Container container, const TwipsRect& place);

    // The picture as given; the control shows it stretched to its size.
    QPixmap Picture() const;
    // `stretched` may hold the picture already stretched (as Stretch does) to some
    // sizes: one of the image's size is shown as it is, instead of stretching again,
    // and `picture` is then not even asked for (a large picture is costly to read).
    void SetPicture(std::function<QPixmap()> picture, std::vector<QPixmap> stretched = {});

private:
    class Widget;
    Widget* image_;
    std::function<QPixmap()> picture_;
    std::vector<QPixmap> stretched_;
};

// The picture stretched to `pixels` (Qt's smooth stretching), as an image shows it.
QPixmap Stretch(const QPixmap& picture, const QSize& pixels);

} // namespace forms
