#pragma once
// A frame: a container without caption. Its controls are placed relative to it.

#include "forms/control.h"

#include <QColor>

namespace forms {

class Frame : public Control {
    Q_OBJECT
public:
    Frame(Container container, const TwipsRect& place);

    void SetBackColor(const QColor& color);
    void SetForeColor(const QColor& color);
};

// Pictures at the bottom, labels over them, every other control on top.
void StackGraphicalControls(Container container);

} // namespace forms
