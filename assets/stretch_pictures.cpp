// Stretches the textures to the sizes the main window shows them at, as the window
// would stretch them, and writes them as bitmaps into ASSETS_FOLDER/stretched/:
// scripts/make_pictures.py runs it after drawing the pictures.
//
//   velkaro_stretch_pictures ASSETS_FOLDER

#include "assets/pictures.h"
#include "forms/image.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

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
        if (!image.save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(path));
    }
    return 0;
}
