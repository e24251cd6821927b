#pragma once
// Fonts as the windows name them. A family the machine lacks falls back to a
// close one; nothing depends on the font's metrics.

#include <QFont>
#include <QString>

namespace forms {

struct FontSpec {
    QString Family;
    double PointSize;
    bool Bold;
};

QFont MakeFont(const FontSpec& wanted);
// What a control that names no font shows.
QFont DefaultFont();

} // namespace forms
