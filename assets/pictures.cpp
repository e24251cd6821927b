#include "assets/pictures.h"

#include <QImage>
#include <QPixmapCache>
#include <QResource>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The resources sit in a static library: registering them here, from code that the
// program calls, keeps the linker from dropping them.
static void RegisterPictureResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        Q_INIT_RESOURCE(stretched);
        return true;
    }();
    (void)registered;
}

namespace assets {

namespace {

// In the order of the Picture enumeration.
const char* const FileNames[] = {
    "AppIcon.ico",         "PanelTexture.bmp",  "ListTexture.bmp",     "StepUpPicture.bmp",
    "StepDownPicture.bmp", "ListUpPicture.bmp", "ListDownPicture.bmp",
};

QString ResourcePath(Picture picture) {
    return QStringLiteral(":/pictures/") +
           QLatin1String(FileNames[static_cast<std::size_t>(picture)]);
}

std::uint32_t Little(const uchar* bytes, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The pixels of a Windows bitmap of 24 bits or of 8 bits with a palette, uncompressed:
// `info` is its 40-byte header (a palette follows it for 8 bits), `pixels` its rows,
// bottom row first, each padded to four bytes; `rows` of them are read (an icon's
// header counts its mask's rows too). A null image for anything else.
QImage ReadBitmapPixels(const uchar* info, const uchar* pixels, const uchar* end, int rows) {
    const auto width = static_cast<std::int32_t>(Little(info + 4, 4));
    const auto bits = Little(info + 14, 2);
    if (Little(info, 4) != 40 || Little(info + 16, 4) != 0 || (bits != 24 && bits != 8) ||
        width <= 0 || width > 4096 || rows <= 0 || rows > 4096)
        return QImage();
    const uchar* palette = info + 40;
    // An 8-bit palette of all 256 colours.
    const std::uint32_t colours = Little(info + 32, 4);
    if (bits == 8 &&
        ((colours != 0 && colours != 256) || end - palette < 256 * 4 || pixels < palette + 256 * 4))
        return QImage();
    const std::int64_t rowBytes = (std::int64_t{width} * bits / 8 + 3) & ~std::int64_t{3};
    if (pixels > end || rowBytes * rows > end - pixels)
        return QImage();
    QImage image(width, rows,
                 bits == 24 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rows; ++y) {
        const uchar* row = pixels + rowBytes * (rows - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (bits == 24) {
            for (int x = 0; x < width; ++x, row += 3)
                line[x] = qRgb(row[2], row[1], row[0]);
        } else {
            for (int x = 0; x < width; ++x) {
                const uchar* bgr = palette + 4 * row[x];
                line[x] = qRgb(bgr[2], bgr[1], bgr[0]);
            }
        }
    }
    return image;
}

// The pixels of a Windows bitmap of 32 bits a pixel stored top-down, as the stretched
// textures are (assets/stretch_pictures.cpp): rows of blue, green, red and 255, which
// are the image's own rows. They are shown where they lie in the program, without a
// copy: no memory of the program's own to fill (each page of it costs a page fault at
// the start). Rows that do not start on a 4-byte boundary are copied. `info` is the
// bitmap's 40-byte header. A null image for anything else.
QImage ShowTopDownPixels(const uchar* info, const uchar* pixels, const uchar* end) {
    const auto width = static_cast<std::int32_t>(Little(info + 4, 4));
    const auto height = static_cast<std::int32_t>(Little(info + 8, 4)); // negative: top-down
    if (Little(info, 4) != 40 || Little(info + 14, 2) != 32 || Little(info + 16, 4) != 0 ||
        width <= 0 || width > 4096 || height >= 0 || height < -4096 || pixels > end)
        return QImage();
    const int rows = -height;
    if (std::int64_t{4} * width * rows > end - pixels)
        return QImage();
    // Every fourth byte 255, with no branch in the loop.
    const std::int64_t count = std::int64_t{width} * rows;
    std::uint32_t all = 0xFFFFFFFF;
    for (std::int64_t i = 0; i < count; ++i) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, pixels + 4 * i, 4);
        all &= pixel;
    }
    if (all >> 24 != 0xFF)
        return QImage();
    const QImage image(pixels, width, rows, 4 * width, QImage::Format_RGB32);
    return reinterpret_cast<std::uintptr_t>(pixels) % 4 == 0 ? image : image.copy();
}

// Our pictures lie uncompressed in the program and are read straight from there: a
// tenth of what the general image reader takes, which counts at the start (two of
// them are 256 x 256), and no image plug-in to look for and load. The pixels are those
// the general reader gives: 24-bit bitmaps, 32-bit ones stored top-down, and an icon of
// one 8-bit image without transparent pixels. Anything else gives a null image, and is
// left to that reader.
QImage ReadPicture(const QResource& resource) {
    if (resource.compressionAlgorithm() != QResource::NoCompression || resource.size() < 54)
        return QImage();
    const uchar* file = resource.data();
    const uchar* end = file + resource.size();
    if (file[0] == 'B' && file[1] == 'M') {
        const std::uint32_t pixelsAt = Little(file + 10, 4);
        if (pixelsAt > static_cast<std::uint64_t>(resource.size()))
            return QImage();
        if (Little(file + 28, 2) == 32)
            return ShowTopDownPixels(file + 14, file + pixelsAt, end);
        return ReadBitmapPixels(file + 14, file + pixelsAt, end,
                                static_cast<std::int32_t>(Little(file + 22, 4)));
    }
    // An icon: a directory of one image whose rows are followed by a mask of one bit
    // a pixel (1: transparent).
    if (Little(file, 4) != 0x00010000 || Little(file + 4, 2) != 1)
        return QImage();
    const std::uint32_t imageAt = Little(file + 18, 4);
    if (imageAt > static_cast<std::uint64_t>(resource.size()) ||
        end - (file + imageAt) < 40 + 256 * 4)
        return QImage();
    const uchar* info = file + imageAt;
    const auto rows = static_cast<std::int32_t>(Little(info + 8, 4)) / 2;
    QImage image = ReadBitmapPixels(info, info + 40 + 256 * 4, end, rows);
    if (image.isNull())
        return QImage();
    const uchar* mask = info + 40 + 256 * 4 + ((std::int64_t{image.width()} + 3) & ~3) * rows;
    const std::int64_t maskRow = (image.width() + 31) / 32 * 4;
    if (mask > end || maskRow * rows > end - mask)
        return QImage();
    for (const uchar* bit = mask; bit < mask + maskRow * rows; ++bit) {
        if (*bit != 0)
            return QImage();
    }
    return image;
}

// Reads a picture of ours once a run: three panels show the same texture.
QPixmap ReadOnce(const QString& path) {
    RegisterPictureResources();
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        const QImage bitmap = ReadPicture(QResource(path));
        pixmap = bitmap.isNull() ? QPixmap(path) : QPixmap::fromImage(bitmap);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

} // namespace

QPixmap LoadPicture(Picture picture) {
    return ReadOnce(ResourcePath(picture));
}

QIcon AppIcon() {
    return QIcon(LoadPicture(Picture::AppIcon));
}

const std::vector<StretchedSize>& StretchedSizes() {
    // The sizes of the main window's images (their places in twips, 15 to a pixel).
    static const std::vector<StretchedSize> sizes = {
        {Picture::PanelTexture, {179, 85}}, // the armour, power and offence panels
        {Picture::ListTexture, {405, 107}}, // the saved-game list
        {Picture::ListTexture, {365, 21}},  // the mission line
    };
    return sizes;
}

QString StretchedPath(const StretchedSize& stretched) {
    const QString name = QLatin1String(FileNames[static_cast<std::size_t>(stretched.picture)]);
    return QStringLiteral(":/pictures/stretched/%1-%2x%3.bmp")
        .arg(name.left(name.lastIndexOf(QLatin1Char('.'))))
        .arg(stretched.size.width())
        .arg(stretched.size.height());
}

std::vector<QPixmap> StretchedPictures(Picture picture) {
    std::vector<QPixmap> pictures;
    for (const StretchedSize& stretched : StretchedSizes()) {
        if (stretched.picture == picture)
            pictures.push_back(ReadOnce(StretchedPath(stretched)));
    }
    return pictures;
}

} // namespace assets
