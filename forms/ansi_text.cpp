/*
 * Makes single-byte text drawable on one line: after conversion, each control character, line
 * separator or paragraph separator is replaced by a visible character.
 */
#include "forms/ansi_text.h"

namespace forms {

namespace {

// The Unicode block of control pictures: U+2400 + byte for 0x00 to 0x1F, U+2421 for DEL.
constexpr char16_t FirstControlPicture = 0x2400;
constexpr char16_t DeletePicture = 0x2421;

QChar VisibleStandIn(QChar character) {
    const char16_t code = character.unicode();
    // Example: a line feed, 0x0A, becomes U+240A.
    if (code < 0x20)
        return QChar(static_cast<char16_t>(FirstControlPicture + code));
    if (code == 0x7F)
        return QChar(DeletePicture);
    // Any other breaking character, such as U+0085 or a line separator, shows as the replacement
    // character.
    return QChar(QChar::ReplacementCharacter);
}

bool BreaksOrVanishes(QChar character) {
    switch (character.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString FromAnsiOnOneLine(const std::string& bytes) {
    QString text = FromAnsi(bytes);
    for (QChar& character : text) {
        if (BreaksOrVanishes(character))
            character = VisibleStandIn(character);
    }
    return text;
}

} // namespace forms
