#pragma once
// A one-line text box. Its maximum length limits what the user types or pastes
// only: a longer text that the program assigns is shown whole (the toolkit's own
// limit would cut it). Change comes after every change of the text, typed or assigned.

#include "forms/control.h"

#include <QColor>
#include <string>

namespace forms {

class TextBox : public Control {
    Q_OBJECT
public:
    TextBox(Container container, const TwipsRect& place);

    std::string Text() const;
    void SetText(const std::string& text);
    int MaxLength() const { return maxLength_; }
    // 0 means no limit.
    void SetMaxLength(int characters) { maxLength_ = characters; }
    void SetBackColor(const QColor& color);

signals:
    void Change();

private:
    class Widget;
    class LengthLimit;
    Widget* edit_;
    int maxLength_ = 0;
};

} // namespace forms
