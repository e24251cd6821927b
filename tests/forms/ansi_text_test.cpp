#include "forms/ansi_text.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiText, EveryByteComesBackUnchanged) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const QString text = forms::FromAnsi(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(forms::ToAnsi(text), all);
}

TEST(AnsiText, BytesMapToTheirWindows1252Characters) {
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    const Case cases[] = {
        {'A', u'A'},       {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x9F, u'\u0178'},
        {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'}, {0x81, u'\u0081'}, {0x9D, u'\u009D'},
    };
    for (const Case& c : cases) {
        const QString text = forms::FromAnsi(std::string(1, static_cast<char>(c.byte)));
        EXPECT_EQ(text, QString(QChar(c.character))) << "byte " << int(c.byte);
    }
}

TEST(AnsiText, CharactersWithoutAByteBecomeQuestionMarks) {
    // A snowman, an emoji (two UTF-16 units) and a C1 control that 1252 replaces.
    const QString text = QString::fromUtf8("a\u2603b\U0001F600c") + QChar(0x0080);
    EXPECT_EQ(forms::ToAnsi(text), "a?b?c?");
}

} // namespace
