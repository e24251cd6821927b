#include "forms/image.h"

namespace forms {

Image::Image(QWidget* container, const TwipsRect& place) : QLabel(container) {
    setGeometry(place.ToPixels());
    setScaledContents(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace forms
