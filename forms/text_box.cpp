#include "forms/text_box.h"

#include "forms/ansi_text.h"
#include "forms/colors.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>
#include <limits>

namespace forms {

namespace {

// Every way of input (typing, pasting, dropping, input methods) passes here: an edit
// that would leave the text longer than the limit, and longer than it was, is undone.
class LengthLimit : public QValidator {
public:
    explicit LengthLimit(TextBox& box) : QValidator(&box), box_(box) {}

    State validate(QString& input, int&) const override {
        return box_.AcceptsInput(input) ? Acceptable : Invalid;
    }

private:
    const TextBox& box_;
};

// The toolkit's context menu names its paste action only by its (translated) text.
bool IsPasteAction(const QAction& action) {
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    return action.text().section(QLatin1Char('\t'), 0, 0) == paste;
}

} // namespace

TextBox::TextBox(QWidget* container, const TwipsRect& place) : QLineEdit(container) {
    setGeometry(place.ToPixels());
    setFocusPolicy(Qt::StrongFocus);
    // The toolkit's own limit would also cut assigned texts; ours applies to input only.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LengthLimit(*this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        lengthBefore_ = text.size();
        emit Change();
    });
}

std::string TextBox::Text() const {
    return ToAnsi(text());
}

void TextBox::SetText(const std::string& text) {
    assigning_ = true;
    setText(FromAnsi(text));
    assigning_ = false;
}

bool TextBox::AcceptsInput(const QString& text) const {
    return assigning_ || maxLength_ <= 0 || text.size() <= maxLength_ ||
           text.size() <= lengthBefore_;
}

void TextBox::SetFont(const FontSpec& font) {
    setFont(MakeFont(font));
}

void TextBox::SetBackColor(const QColor& color) {
    SetWidgetColor(*this, QPalette::Base, color);
}

int TextBox::Room() const {
    if (maxLength_ <= 0)
        return std::numeric_limits<int>::max();
    const auto kept = text().size() - selectedText().size();
    return static_cast<int>(std::max<qsizetype>(0, maxLength_ - kept));
}

void TextBox::InsertWithinLimit(const QString& text) {
    const QString fitting = text.left(Room());
    if (!fitting.isEmpty())
        insert(fitting);
}

void TextBox::PasteWithinLimit(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    QString pasted = QApplication::clipboard()->text(mode);
    // A one-line box takes the first line, as the toolkit's own paste does.
    pasted = pasted.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    InsertWithinLimit(pasted);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (maxLength_ > 0) {
        if (event->matches(QKeySequence::Paste)) {
            PasteWithinLimit(QClipboard::Clipboard);
            event->accept();
            return;
        }
        const QString typed = event->text();
        const bool insertsText = !typed.isEmpty() && typed.at(0).isPrint() &&
                                 !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        if (insertsText && typed.size() > Room()) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (maxLength_ > 0) {
        for (QAction* action : menu->actions()) {
            if (!IsPasteAction(*action))
                continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { PasteWithinLimit(QClipboard::Clipboard); });
        }
    }
    menu->exec(event->globalPos());
}

} // namespace forms
