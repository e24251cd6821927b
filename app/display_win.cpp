#include "app/display.h"

#include <QByteArray>
#include <QtGlobal>

namespace app {

// Windows always has its desktop.
bool DisplayAvailable() {
    return true;
}

// Text is drawn with FreeType, not with GDI: the GDI engine crops each glyph to the box
// the system reports for it, and where that box is off by a pixel (as under Wine) whole
// letters such as "I" vanish from small captions. FreeType draws every glyph from its
// outline, the same on every Windows.
void ChooseWindowPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
}

} // namespace app
