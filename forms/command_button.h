#pragma once
// A command button, or with a picture a picture button. Click comes from the mouse
// or from the keyboard while it has the focus; MouseMove also without a pressed
// mouse button. A disabled button raises neither and takes no focus.

#include "forms/control.h"

#include <QColor>
#include <QPixmap>
#include <string>

namespace forms {

class CommandButton : public Control {
    Q_OBJECT
public:
    CommandButton(Container container, const TwipsRect& place);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Shows the picture in place of the caption.
    void SetPicture(const QPixmap& picture);
    void SetBackColor(const QColor& color);

signals:
    void Click();
    void MouseMove(int button, int shift, float x, float y);

private:
    class Widget;
    Widget* button_;
};

} // namespace forms
