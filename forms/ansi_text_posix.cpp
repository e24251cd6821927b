// Single-byte text as Windows-1252, the code page of the game's own systems: every
// byte maps to one character and back, so a text read and written back unchanged
// keeps its bytes.

#include "forms/ansi_text.h"

#include <QList>

#include <array>

namespace forms {

namespace {

// Characters of bytes 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr char DefaultCharacter = '?';

char32_t CharacterOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControlRange[byte - 0x80];
    return byte;
}

// False when the character has no byte.
bool ByteOfCharacter(char32_t character, char& byte) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        byte = static_cast<char>(character);
        return true;
    }
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == character) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

QString FromAnsi(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char byte : bytes)
        text.append(
            QChar(static_cast<char16_t>(CharacterOfByte(static_cast<unsigned char>(byte)))));
    return text;
}

AnsiForm ToAnsiForm(const QString& text) {
    AnsiForm form;
    form.bytes.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t character : text.toUcs4()) {
        char byte = DefaultCharacter;
        if (!ByteOfCharacter(character, byte))
            form.exact = false;
        form.bytes.push_back(byte);
    }
    return form;
}

} // namespace forms
