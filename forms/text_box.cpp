#include "forms/text_box.h"

#include "forms/ansi_text.h"
#include "forms/colors.h"
#include "forms/widget_access.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <memory>

namespace forms {

namespace {

// The toolkit's context menu names its paste action only by its (translated) text.
bool IsPasteAction(const QAction& action) {
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    return action.text().section(QLatin1Char('\t'), 0, 0) == paste;
}

// The length a limit counts: bytes of the single-byte form.
qsizetype AnsiLength(const QString& text) {
    return static_cast<qsizetype>(ToAnsi(text).size());
}

// The longest start of `text` whose single-byte form exists and fits in `room` bytes.
QString FittingStart(const QString& text, qsizetype room) {
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype next = end + (text.at(end).isHighSurrogate() ? 2 : 1);
        const AnsiForm character = ToAnsiForm(text.mid(end, next - end));
        used += static_cast<qsizetype>(character.bytes.size());
        if (!character.exact || used > room)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace

class TextBox::Widget : public QLineEdit {
public:
    Widget(TextBox& owner, Container container) : QLineEdit(container.Widget()), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
        // The toolkit's own limit would also cut assigned texts; ours applies to input only.
        QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    }

    void Assign(const QString& text) {
        assigning_ = true;
        setText(text);
        assigning_ = false;
    }

    // Whether the user may leave this text in the box.
    bool AcceptsInput(const QString& text) const {
        if (assigning_)
            return true;
        const int limit = owner_.maxLength_;
        if (limit > 0) {
            const AnsiForm form = ToAnsiForm(text);
            const auto length = static_cast<qsizetype>(form.bytes.size());
            if (!form.exact || (length > limit && length > lengthBefore_))
                return false;
        }
        return !owner_.inputRule_ || owner_.inputRule_(ToAnsi(text));
    }

    void Changed(const QString& text) { lengthBefore_ = AnsiLength(text); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (owner_.maxLength_ > 0) {
            if (event->matches(QKeySequence::Paste)) {
                PasteWithinLimit();
                event->accept();
                return;
            }
            const QString typed = event->text();
            const bool insertsText =
                !typed.isEmpty() && typed.at(0).isPrint() &&
                !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
            if (insertsText && FittingStart(typed, Room()) != typed) {
                event->accept();
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Another window becoming active (also as this one closes) leaves the focus
        // where it was within this one, and the box's own context menu leaves the
        // user in the box.
        if (event->reason() == Qt::ActiveWindowFocusReason)
            return;
        const QWidget* popup = QApplication::activePopupWidget();
        if (event->reason() == Qt::PopupFocusReason && popup && popup->parentWidget() == this)
            return;
        emit owner_.LostFocus();
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        std::unique_ptr<QMenu> menu(createStandardContextMenu());
        if (owner_.maxLength_ > 0) {
            for (QAction* action : menu->actions()) {
                if (!IsPasteAction(*action))
                    continue;
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] { PasteWithinLimit(); });
            }
        }
        menu->exec(event->globalPos());
    }

private:
    // Bytes the user may still add in place of the selection.
    qsizetype Room() const {
        const int limit = owner_.maxLength_;
        if (limit <= 0)
            return std::numeric_limits<qsizetype>::max();
        const qsizetype kept = AnsiLength(text()) - AnsiLength(selectedText());
        return std::max<qsizetype>(0, limit - kept);
    }

    void PasteWithinLimit() {
        if (isReadOnly())
            return;
        QString pasted = QApplication::clipboard()->text(QClipboard::Clipboard);
        // A one-line box takes the first line, as the toolkit's own paste does.
        pasted = pasted.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
        const QString fitting = FittingStart(pasted, Room());
        if (!fitting.isEmpty())
            insert(fitting);
    }

    TextBox& owner_;
    qsizetype lengthBefore_ = 0;
    bool assigning_ = false;
};

// Every way of input (typing, pasting, dropping, input methods) passes here: an edit
// that would leave the text longer than the limit, and longer than it was, or a text
// the box's rule refuses, is undone.
class TextBox::InputCheck : public QValidator {
public:
    explicit InputCheck(Widget& box) : QValidator(&box), box_(box) {}

    State validate(QString& input, int&) const override {
        return box_.AcceptsInput(input) ? Acceptable : Invalid;
    }

private:
    const Widget& box_;
};

TextBox::TextBox(Container container, const TwipsRect& place)
    : Control(new Widget(*this, container), place), edit_(static_cast<Widget*>(WidgetOf(*this))) {
    edit_->setValidator(new InputCheck(*edit_));
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        edit_->Changed(text);
        emit Change();
    });
}

std::string TextBox::Text() const {
    return ToAnsi(edit_->text());
}

void TextBox::SetText(const std::string& text) {
    edit_->Assign(FromAnsi(text));
}

bool TextBox::TextHasAnsiForm() const {
    return HasAnsiForm(edit_->text());
}

void TextBox::ShowText(const QString& text) {
    edit_->Assign(text);
}

void TextBox::SetBackColor(const QColor& color) {
    SetWidgetColor(*edit_, QPalette::Base, color);
}

} // namespace forms
