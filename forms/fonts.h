#pragma once
// Fonts as the windows name them. A family the machine lacks falls back to a
// close one; nothing depends on the font's metrics.

#include <QFont>
#include <QString>
#include <QStringList>

namespace forms {

struct FontSpec {
    QString Family;
    double PointSize;
    bool Bold;
};

// The family and the close ones that stand in for it when the machine lacks it, in the
// order they are tried; the family alone when none is known for it.
QStringList FamilyCandidates(const QString& family);

// A font of the first candidate the machine has, named alone, so that Qt never searches
// the system's fallback fonts for it; of the whole list when the machine has none.
QFont MakeFont(const FontSpec& wanted);
// What a control that names no font shows.
QFont DefaultFont();

} // namespace forms
