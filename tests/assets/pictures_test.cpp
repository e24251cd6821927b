#include "assets/pictures.h"
#include "forms/image.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using assets::Picture;

struct PictureFile {
    Picture picture;
    const char* path;
};

const PictureFile Pictures[] = {
    {Picture::AppIcon, ":/pictures/AppIcon.ico"},
    {Picture::PanelTexture, ":/pictures/PanelTexture.bmp"},
    {Picture::ListTexture, ":/pictures/ListTexture.bmp"},
    {Picture::StepUpPicture, ":/pictures/StepUpPicture.bmp"},
    {Picture::StepDownPicture, ":/pictures/StepDownPicture.bmp"},
    {Picture::ListUpPicture, ":/pictures/ListUpPicture.bmp"},
    {Picture::ListDownPicture, ":/pictures/ListDownPicture.bmp"},
};

// The program reads its pictures itself; each is the picture, pixel for pixel, that Qt's
// own image reader gives for the same file.
TEST(Pictures, EachReadsPixelForPixelAsQtsImageReaderReadsIt) {
    for (const PictureFile& file : Pictures) {
        const QImage ours = assets::LoadPicture(file.picture).toImage();
        QImageReader reader(QString::fromLatin1(file.path));
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << file.path << ": " << reader.errorString().toStdString();
        const QImage theirs = QPixmap::fromImage(read).toImage();
        ASSERT_EQ(ours.size(), theirs.size()) << file.path;
        EXPECT_EQ(ours.hasAlphaChannel(), theirs.hasAlphaChannel()) << file.path;
        EXPECT_TRUE(ours.convertToFormat(QImage::Format_ARGB32) ==
                    theirs.convertToFormat(QImage::Format_ARGB32))
            << file.path;
    }
}

// Stored compressed, each picture would first be unpacked at every start.
TEST(Pictures, LieUncompressedInTheProgram) {
    assets::LoadPicture(Picture::AppIcon); // registers the pictures
    for (const PictureFile& file : Pictures) {
        const QResource resource(QString::fromLatin1(file.path));
        ASSERT_TRUE(resource.isValid()) << file.path;
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << file.path;
    }
}

// The textures stretched in advance are, pixel for pixel, what the window's own
// stretching makes of them (so a window that shows them looks as one that stretches),
// read as Qt's image reader reads them, and stored uncompressed.
TEST(Pictures, EachStretchedTextureIsWhatStretchingTheTextureGives) {
    for (const assets::StretchedSize& stretched : assets::StretchedSizes()) {
        const QString path = assets::StretchedPath(stretched);
        const std::vector<QPixmap> ready = assets::StretchedPictures(stretched.picture);
        const auto found = std::find_if(ready.begin(), ready.end(), [&](const QPixmap& pixmap) {
            return pixmap.size() == stretched.size;
        });
        ASSERT_NE(found, ready.end()) << path.toStdString();
        const QImage ours = found->toImage();
        const QImage expected =
            forms::Stretch(assets::LoadPicture(stretched.picture), stretched.size).toImage();
        EXPECT_TRUE(ours.convertToFormat(QImage::Format_ARGB32) ==
                    expected.convertToFormat(QImage::Format_ARGB32))
            << path.toStdString();
        const QImage read = QImageReader(path).read();
        EXPECT_TRUE(QPixmap::fromImage(read).toImage().convertToFormat(QImage::Format_ARGB32) ==
                    ours.convertToFormat(QImage::Format_ARGB32))
            << path.toStdString();
        EXPECT_EQ(QResource(path).compressionAlgorithm(), QResource::NoCompression)
            << path.toStdString();
    }
}

// The stretched textures are shown where they lie in the program, not copied into
// memory of its own: each page of that would cost a page fault at the start.
TEST(Pictures, TheStretchedTexturesAreShownWhereTheyLie) {
    std::size_t checked = 0;
    for (const assets::StretchedSize& stretched : assets::StretchedSizes()) {
        const QResource resource(assets::StretchedPath(stretched));
        const uchar* begin = resource.data();
        const uchar* end = begin + resource.size();
        for (const QPixmap& pixmap : assets::StretchedPictures(stretched.picture)) {
            const QImage image = pixmap.toImage();
            if (image.size() != stretched.size)
                continue;
            EXPECT_TRUE(image.constBits() >= begin && image.constBits() < end)
                << resource.fileName().toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, assets::StretchedSizes().size());
}

TEST(Pictures, ALoadedPictureIsReadOnceAndShared) {
    EXPECT_EQ(assets::LoadPicture(Picture::PanelTexture).cacheKey(),
              assets::LoadPicture(Picture::PanelTexture).cacheKey());
}

} // namespace
