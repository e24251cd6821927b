/*
 * Checks how the forms code turns Windows-1252 bytes into Qt text and back. Every byte survives
 * the round trip, and each byte maps to its 1252 character. A character with no byte becomes a
 * question mark and marks the form inexact. The one-line form shows each control byte as a visible
 * character.
 */
#include "forms/ansi_text.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiText, EveryByteComesBackUnchanged) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const QString text = forms::FromAnsi(all);
    // Each byte must give exactly one UTF-16 unit; otherwise the round trip below could not
    // restore the 256 bytes in order.
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(forms::ToAnsi(text), all);
}

TEST(AnsiText, BytesMapToTheirWindows1252Characters) {
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    // 0x81 and 0x9D have no character in 1252, and this table expects them to map to the code
    // point of the same value, so even those bytes come back unchanged.
    const Case cases[] = {
        {'A', u'A'},       {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x9F, u'\u0178'},
        {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'}, {0x81, u'\u0081'}, {0x9D, u'\u009D'},
    };
    for (const Case& c : cases) {
        const QString text = forms::FromAnsi(std::string(1, static_cast<char>(c.byte)));
        EXPECT_EQ(text, QString(QChar(c.character))) << "byte " << int(c.byte);
    }
}

TEST(AnsiText, CharactersWithoutAByteBecomeQuestionMarksAndTheFormSaysSo) {
    // A snowman, an emoji (two UTF-16 units) and a C1 control that 1252 replaces.
    const QString text = QString::fromUtf8("a\u2603b\U0001F600c") + QChar(0x0080);
    // Each character without a byte gives one question mark, and the emoji's two UTF-16 units
    // count as one character. Three such characters give "a?b?c?".
    EXPECT_EQ(forms::ToAnsi(text), "a?b?c?");
    EXPECT_FALSE(forms::ToAnsiForm(text).exact);
    EXPECT_FALSE(forms::HasAnsiForm(text));

    struct Case {
        const char* utf8;
        const char* bytes;
        bool exact;
    };
    const Case cases[] = {
        {"", "", true},
        {"C:\\Games\\Carma2 ?", "C:\\Games\\Carma2 ?", true}, // a "?" of its own is exact
        {"Caf\u00E9 \u20AC", "Caf\xE9 \x80", true},
        // No look-alike: "A" would name another folder.
        {"\u0100rt", "?rt", false},
        {"\u65E5\u672C", "??", false},
    };
    for (const Case& c : cases) {
        // The exact flag separates a real "?" in the text from one put in for a missing character;
        // only the second makes the form inexact.
        const forms::AnsiForm form = forms::ToAnsiForm(QString::fromUtf8(c.utf8));
        EXPECT_EQ(form.bytes, c.bytes) << c.utf8;
        EXPECT_EQ(form.exact, c.exact) << c.utf8;
    }
}

TEST(AnsiText, OnOneLineEveryControlByteIsOneVisibleCharacter) {
    std::string bytes;
    for (int byte = 0; byte < 0x20; ++byte)
        bytes.push_back(static_cast<char>(byte));
    bytes += "\x7F\x81 Az\xE9";
    const QString text = forms::FromAnsiOnOneLine(bytes);
    // The 32 control bytes come first, so index 0x20 holds DEL and index 0x21 holds 0x81. Each
    // input byte must give one character.
    ASSERT_EQ(text.size(), static_cast<qsizetype>(bytes.size()));
    for (int byte = 0; byte < 0x20; ++byte)
        EXPECT_EQ(text.at(byte).unicode(), 0x2400 + byte) << "byte " << byte;
    EXPECT_EQ(text.at(0x20).unicode(), 0x2421) << "DEL";
    EXPECT_EQ(text.at(0x21), QChar(QChar::ReplacementCharacter)) << "a C1 control";
    EXPECT_EQ(text.mid(0x22), QString::fromUtf8(" Az\u00E9")) << "the rest as it is";
}

} // namespace
