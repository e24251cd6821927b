/*
 * Shows a picture, read through a callback only when needed, stretched to the widget's size in
 * device pixels. A stretched copy is taken from the caller's ready list, else from Qt's shared
 * pixmap cache, else made by Stretch and cached. The widget stretches again on every resize and on
 * each SetPicture.
 */
#include "forms/image.h"

#include "forms/widget_access.h"

#include <QLabel>
#include <QPixmapCache>
#include <utility>

namespace forms {

namespace {

// Stretching is the costly part of drawing an image: it is done once per picture and
// size, and shared by every image that shows the same picture at the same size.
QPixmap Stretched(const std::function<QPixmap()>& load, const std::vector<QPixmap>& ready,
                  const QSize& size, qreal pixelRatio) {
    // The widget's logical size times its pixel ratio, so 100×50 at ratio 2 needs 200×100 pixels.
    const QSize pixels = size * pixelRatio;
    // Ready copies are matched only at ratio 1 and a non-empty size; a match returns before `load`
    // is called.
    if (!pixels.isEmpty() && pixelRatio == 1) {
        for (const QPixmap& stretched : ready) {
            if (stretched.size() == pixels)
                return stretched;
        }
    }
    const QPixmap picture = load ? load() : QPixmap();
    // A null picture, an empty widget, or a picture already of the needed size is shown as it is.
    if (picture.isNull() || pixels.isEmpty() || picture.size() == pixels)
        return picture;
    // The key joins the picture's cache key and the pixel size, so images showing the same picture
    // at the same size share one entry; if the cache has dropped it, it is stretched again.
    const QString key = QStringLiteral("velkaro-stretched-%1-%2x%3")
                            .arg(picture.cacheKey())
                            .arg(pixels.width())
                            .arg(pixels.height());
    QPixmap stretched;
    if (!QPixmapCache::find(key, &stretched)) {
        stretched = Stretch(picture, pixels);
        // Marks the pixmap's ratio so the label draws it at the widget's logical size.
        stretched.setDevicePixelRatio(pixelRatio);
        QPixmapCache::insert(key, stretched);
    }
    return stretched;
}

} // namespace

class Image::Widget : public QLabel {
public:
    Widget(Image& owner, Container container) : QLabel(container.Widget()), owner_(owner) {
        setFocusPolicy(Qt::NoFocus);
        // Clicks on an image reach whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void ShowStretched() {
        setPixmap(Stretched(owner_.picture_, owner_.stretched_, size(), devicePixelRatio()));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        ShowStretched();
    }

private:
    Image& owner_;
};

Image::Image(Container container, const TwipsRect& place)
    : Control(new Widget(*this, container), place), image_(static_cast<Widget*>(WidgetOf(*this))) {}

QPixmap Image::Picture() const {
    return picture_ ? picture_() : QPixmap();
}

void Image::SetPicture(std::function<QPixmap()> picture, std::vector<QPixmap> stretched) {
    picture_ = std::move(picture);
    stretched_ = std::move(stretched);
    image_->ShowStretched();
}

QPixmap Stretch(const QPixmap& picture, const QSize& pixels) {
    return QPixmap::fromImage(
        picture.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace forms
