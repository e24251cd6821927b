#pragma once
// A label: a caption shown as plain text, transparent over what lies under it
// unless it is made opaque. Click comes from a left click.

#include "forms/control.h"

#include <QColor>
#include <string>

namespace forms {

class Label : public Control {
    Q_OBJECT
public:
    Label(Container container, const TwipsRect& place);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    QColor BackColor() const { return backColor_; }
    // The back colour shows only while the label is opaque.
    void SetBackColor(const QColor& color);
    void SetOpaque(bool opaque);

signals:
    void Click();

private:
    class Widget;
    Widget* label_;
    QColor foreColor_;
    QColor backColor_;
};

} // namespace forms
