#pragma once
// A command button, or with a picture a picture button. Click comes from the mouse
// or from the keyboard while it has the focus; MouseMove also without a pressed
// mouse button. A disabled button raises neither and takes no focus.

#include "forms/fonts.h"
#include "forms/twips.h"

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <string>

namespace forms {

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QWidget* container, const TwipsRect& place);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Shows the picture in place of the caption.
    void SetPicture(const QPixmap& picture);
    void SetFont(const FontSpec& font);
    void SetBackColor(const QColor& color);
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool Enabled() const { return isEnabled(); }
    // Ignored when the button cannot take the focus (disabled, hidden).
    void SetFocus();

signals:
    void Click();
    void MouseMove(int button, int shift, float x, float y);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace forms
