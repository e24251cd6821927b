#pragma once
// A check box. The user toggles its tick with a left click anywhere on the box or
// with the space bar while it has the focus. MouseDown comes from the mouse only.

#include "forms/control.h"

#include <QColor>
#include <functional>
#include <string>

namespace forms {

class CheckBox : public Control {
    Q_OBJECT
public:
    CheckBox(Container container, const TwipsRect& place);

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // 0 unticked, 1 ticked. Setting it raises no event.
    int Value() const;
    void SetValue(int value);
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    // The background and the text at once: the box takes one new palette (each palette
    // change costs Qt the whole palette's resolution, and a window may have many boxes).
    void SetColors(const QColor& backColor, const QColor& foreColor);
    // Asked before the user ticks the box; a false answer leaves it unticked.
    void SetTickGuard(std::function<bool()> allowTick) { allowTick_ = std::move(allowTick); }

signals:
    void MouseDown(int button, int shift, float x, float y);

private:
    class Widget;
    Widget* box_;
    std::string caption_;
    QColor foreColor_;
    std::function<bool()> allowTick_;
};

} // namespace forms
