#include "forms/fonts.h"

#include <QStringList>

namespace forms {

namespace {

struct Fallback {
    const char* family;
    QFont::StyleHint hint;
    QStringList alternatives;
};

const Fallback* FallbackOf(const QString& family) {
    static const Fallback fallbacks[] = {
        {"MS Sans Serif",
         QFont::SansSerif,
         {"Microsoft Sans Serif", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
        {"MS Serif", QFont::Serif, {"Times New Roman", "Liberation Serif", "DejaVu Serif"}},
        {"OCR A Extended",
         QFont::Monospace,
         {"OCR A", "Courier New", "Liberation Mono", "DejaVu Sans Mono"}},
    };
    for (const auto& fallback : fallbacks) {
        if (family.compare(QLatin1String(fallback.family), Qt::CaseInsensitive) == 0)
            return &fallback;
    }
    return nullptr;
}

} // namespace

QFont MakeFont(const FontSpec& wanted) {
    QFont font(wanted.Family);
    if (const Fallback* fallback = FallbackOf(wanted.Family)) {
        font.setFamilies(QStringList{wanted.Family} + fallback->alternatives);
        font.setStyleHint(fallback->hint);
    }
    font.setPointSizeF(wanted.PointSize);
    font.setWeight(wanted.Bold ? QFont::Bold : QFont::Normal);
    return font;
}

QFont DefaultFont() {
    return MakeFont({QStringLiteral("MS Sans Serif"), 8.25, false});
}

} // namespace forms
