#include "forms/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <map>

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
         {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
          QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")}},
        {"MS Serif",
         QFont::Serif,
         {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
          QStringLiteral("DejaVu Serif")}},
        {"OCR A Extended",
         QFont::Monospace,
         {QStringLiteral("OCR A"), QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
          QStringLiteral("DejaVu Sans Mono")}},
    };
    for (const auto& fallback : fallbacks) {
        if (family.compare(QLatin1String(fallback.family), Qt::CaseInsensitive) == 0)
            return &fallback;
    }
    return nullptr;
}

QStringList Candidates(const Fallback& fallback) {
    return QStringList{QLatin1String(fallback.family)} + fallback.alternatives;
}

// The families a font made from `fallback` names: the first candidate the machine has,
// which is the one Qt itself takes from the whole list. Named alone, it spares Qt a
// search through the system's fallback fonts for every font made from it, a few
// milliseconds apiece at the start. Chosen once a run.
const QStringList& FamiliesOf(const Fallback& fallback) {
    static std::map<const Fallback*, QStringList> chosen;
    const auto known = chosen.find(&fallback);
    if (known != chosen.end())
        return known->second;
    const QStringList all = Candidates(fallback);
    QStringList families = all;
    for (const QString& family : all) {
        // Only the fonts of this family are looked up (on Windows, enumerated).
        if (!QFontDatabase::styles(family).isEmpty()) {
            families = QStringList{family};
            break;
        }
    }
    return chosen.emplace(&fallback, families).first->second;
}

} // namespace

QStringList FamilyCandidates(const QString& family) {
    const Fallback* fallback = FallbackOf(family);
    return fallback ? Candidates(*fallback) : QStringList{family};
}

QFont MakeFont(const FontSpec& wanted) {
    QFont font(wanted.Family);
    if (const Fallback* fallback = FallbackOf(wanted.Family)) {
        font.setFamilies(FamiliesOf(*fallback));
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
