#include "assets/pictures.h"

#include <QString>
#include <cstddef>

// The resources sit in a static library: registering them here, from code that the
// program calls, keeps the linker from dropping them.
static void RegisterPictureResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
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

} // namespace

QPixmap LoadPicture(Picture picture) {
    RegisterPictureResources();
    return QPixmap(ResourcePath(picture));
}

QIcon AppIcon() {
    return QIcon(LoadPicture(Picture::AppIcon));
}

} // namespace assets
