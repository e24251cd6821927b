#pragma once
// A one-line text box. Its maximum length limits what the user types or pastes
// only: a longer text that the program assigns is shown whole (the toolkit's own
// limit would cut it). Change comes after every change of the text, typed or assigned.

#include "forms/fonts.h"
#include "forms/twips.h"

#include <QClipboard>
#include <QColor>
#include <QLineEdit>
#include <string>

namespace forms {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(QWidget* container, const TwipsRect& place);

    std::string Text() const;
    void SetText(const std::string& text);
    int MaxLength() const { return maxLength_; }
    // 0 means no limit.
    void SetMaxLength(int characters) { maxLength_ = characters; }
    void SetFont(const FontSpec& font);
    void SetBackColor(const QColor& color);
    // Whether the user may leave this text in the box.
    bool AcceptsInput(const QString& text) const;

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Characters the user may still add in place of the selection.
    int Room() const;
    void InsertWithinLimit(const QString& text);
    void PasteWithinLimit(QClipboard::Mode mode);

    int maxLength_ = 0;
    qsizetype lengthBefore_ = 0;
    bool assigning_ = false;
};

} // namespace forms
