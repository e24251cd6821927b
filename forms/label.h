#pragma once
// A label: a caption shown as plain text on one line (a control byte in it shows as
// one visible character), transparent over what lies under it unless it is made
// opaque. Click comes from a left click.

#include "forms/control.h"

#include <QColor>
#include <string>

namespace forms {

class Label : public Control {
    Q_OBJECT
public:
    Label(Container container, const TwipsRect& place);

    // The caption's bytes exactly as set.
    std::string Caption() const { return caption_; }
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
    std::string caption_;
    QColor foreColor_;
    QColor backColor_;
};

} // namespace forms
