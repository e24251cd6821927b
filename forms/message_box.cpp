/*
 * MsgBox asks the installed responder when one is set, and otherwise runs a modal QMessageBox over
 * the active window and maps the clicked button to a result.
 */
#include "forms/message_box.h"

#include "forms/ansi_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace forms {

namespace {

MessageBoxResponder& Responder() {
    // Empty until SetMessageBoxResponder is called.
    static MessageBoxResponder responder;
    return responder;
}

// Carriage returns, with or without a line feed after them, break the line.
QString BoxText(const std::string& prompt) {
    QString text = FromAnsi(prompt);
    // The pair is replaced first so that it makes one line break, not two: "a\r\nb\rc" becomes
    // "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

MsgBoxResult ShowBox(const MessageBoxRequest& request) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(FromAnsi(request.Title));
    box.setTextFormat(Qt::PlainText);
    box.setText(BoxText(request.Prompt));
    box.setWindowModality(Qt::ApplicationModal);
    if (request.Buttons == MsgBoxButtons::OK) {
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
        box.exec();
        // An OK box returns OK however it was closed.
        return MsgBoxResult::OK;
    }
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton(yes);
    // Escape or the title bar's close button picks No.
    box.setEscapeButton(no);
    box.exec();
    // Any outcome other than Yes counts as No.
    return box.clickedButton() == yes ? MsgBoxResult::Yes : MsgBoxResult::No;
}

} // namespace

MsgBoxResult MsgBox(const std::string& prompt, MsgBoxButtons buttons, const std::string& title) {
    const MessageBoxRequest request{prompt, buttons, title};
    if (Responder())
        return Responder()(request);
    return ShowBox(request);
}

void SetMessageBoxResponder(MessageBoxResponder responder) {
    Responder() = std::move(responder);
}

} // namespace forms
