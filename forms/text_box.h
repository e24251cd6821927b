#pragma once
// A one-line text box. Its maximum length limits what the user types or pastes
// only: a longer text that the program assigns is shown whole (the toolkit's own
// limit would cut it). The length is counted in bytes of the text's single-byte
// form (one a character in a single-byte code page), so a box with a limit takes no
// character that the code page cannot hold. Change comes after every change of the
// text, typed or assigned.

#include "forms/control.h"

#include <QColor>
#include <functional>
#include <string>

namespace forms {

class TextBox : public Control {
    Q_OBJECT
public:
    // Whether the box may hold a text the user typed or pasted; assigned texts are not asked.
    using InputRule = std::function<bool(const std::string& text)>;

    TextBox(Container container, const TwipsRect& place);

    std::string Text() const;
    void SetText(const std::string& text);
    // Whether Text() gives the shown text back exactly: false when a character in it
    // has no single-byte form (Text() holds "?" in its place).
    bool TextHasAnsiForm() const;
    int MaxLength() const { return maxLength_; }
    // 0 means no limit.
    void SetMaxLength(int bytes) { maxLength_ = bytes; }
    // An input that leaves a text the rule refuses is undone, as one past the limit is.
    void SetInputRule(InputRule rule) { inputRule_ = std::move(rule); }
    void SetBackColor(const QColor& color);

signals:
    void Change();
    // The keyboard focus went to another control of the window or to its menu bar or
    // a menu; not when another window becomes active.
    void LostFocus();

private:
    class Widget;
    class InputCheck;
    friend class DirListBox; // shows folder names that have no single-byte form
    void ShowText(const QString& text);

    Widget* edit_;
    int maxLength_ = 0;
    InputRule inputRule_;
};

} // namespace forms
