// Stretches the textures to the sizes the main window shows them at, as the window
// would stretch them, and writes them as bitmaps into ASSETS_FOLDER/stretched/:
// scripts/make_pictures.py runs it after drawing the pictures. The bitmaps hold the
// rows as the program shows them (32 bits a pixel, top row first, from a 4-byte
// boundary), so that it shows them where they lie (assets/pictures.cpp).
//
//   velkaro_stretch_pictures ASSETS_FOLDER

#include "assets/pictures.h"
#include "forms/image.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdio>

namespace {

void PutLittle(QByteArray& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A Windows bitmap of 32 bits a pixel (blue, green, red, 255), stored top-down (its
// height negative); its pixels start at byte 56, a 4-byte boundary.
QByteArray TopDownBitmap(const QImage& image) {
    constexpr std::uint32_t PixelsAt = 56;
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const std::uint32_t pixelBytes = 4 * width * height;
    QByteArray bytes("BM");
    PutLittle(bytes, PixelsAt + pixelBytes, 4);
    PutLittle(bytes, 0, 4);
    PutLittle(bytes, PixelsAt, 4);
    PutLittle(bytes, 40, 4);
    PutLittle(bytes, width, 4);
    PutLittle(bytes, 0u - height, 4); // top-down
    PutLittle(bytes, 1, 2);
    PutLittle(bytes, 32, 2);
    PutLittle(bytes, 0, 4); // uncompressed
    PutLittle(bytes, pixelBytes, 4);
    PutLittle(bytes, 3780, 4); // 96 pixels to the inch
    PutLittle(bytes, 3780, 4);
    PutLittle(bytes, 0, 4);
    PutLittle(bytes, 0, 4);
    bytes.append(static_cast<int>(PixelsAt) - bytes.size(), '\0');
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            PutLittle(bytes, 0xFF000000u | line[x], 4);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("stretched")))
        return 1;
    for (const assets::StretchedSize& stretched : assets::StretchedSizes()) {
        const QImage image =
            forms::Stretch(assets::LoadPicture(stretched.picture), stretched.size).toImage();
        // The resource path, ":/pictures/stretched/NAME.bmp", names the file.
        const QString path = folder.filePath(assets::StretchedPath(stretched).mid(11));
        QFile file(path);
        const QByteArray bytes = TopDownBitmap(image);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(path));
    }
    return 0;
}
