#include "forms/image.h"

#include <QPixmapCache>

namespace forms {

namespace {

// Stretching is the costly part of drawing an image: it is done once per picture and
// size, and shared by every image that shows the same picture at the same size.
QPixmap Stretched(const QPixmap& picture, const QSize& size, qreal pixelRatio) {
    const QSize pixels = size * pixelRatio;
    if (picture.isNull() || pixels.isEmpty() || picture.size() == pixels)
        return picture;
    const QString key = QStringLiteral("velkaro-stretched-%1-%2x%3")
                            .arg(picture.cacheKey())
                            .arg(pixels.width())
                            .arg(pixels.height());
    QPixmap stretched;
    if (!QPixmapCache::find(key, &stretched)) {
        stretched = QPixmap::fromImage(
            picture.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        stretched.setDevicePixelRatio(pixelRatio);
        QPixmapCache::insert(key, stretched);
    }
    return stretched;
}

} // namespace

Image::Image(QWidget* container, const TwipsRect& place) : QLabel(container) {
    setGeometry(place.ToPixels());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Image::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    ShowStretched();
}

void Image::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowStretched();
}

void Image::ShowStretched() {
    setPixmap(Stretched(picture_, size(), devicePixelRatio()));
}

} // namespace forms
