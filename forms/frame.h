#pragma once
// A frame: a container without caption. Its controls are placed relative to it.

#include "forms/twips.h"

#include <QColor>
#include <QFrame>

namespace forms {

class Frame : public QFrame {
    Q_OBJECT
public:
    Frame(QWidget* container, const TwipsRect& place);

    void SetBackColor(const QColor& color);
    void SetForeColor(const QColor& color);
};

// Pictures at the bottom, labels over them, every other control on top.
void StackGraphicalControls(QWidget& container);

} // namespace forms
