/*
 * Exercises the platform text helpers. These trim a chosen set of blank characters and split text
 * into lines by a chosen line-end rule, with a visitor that can stop the walk. They also pad or
 * cut text to a column width, format integers in decimal, and compare or fold names ignoring the
 * case of ASCII letters only.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::LineEnds;

// Each blank set trims only its own characters. Spaces leaves tabs and CR, SpacesTabsAndLineEnds
// leaves \v and \f, and WhiteSpace takes them all. Trimmed and TrimmedView must agree, while
// TrimmedLeft trims only the start.
TEST(Text, EachFormatTrimsItsOwnBlanks) {
    struct Case {
        std::string_view text;
        std::string_view blanks;
        std::string both;
        std::string left;
    };
    const Case cases[] = {
        {"  a b  ", platform::Spaces, "a b", "a b  "},
        {"\t a \r", platform::Spaces, "\t a \r", "\t a \r"},
        {"\t a \r\n", platform::SpacesTabsAndLineEnds, "a", "a \r\n"},
        {"\v\f a \v", platform::SpacesTabsAndLineEnds, "\v\f a \v", "\v\f a \v"},
        {"\v\f a \v", platform::WhiteSpace, "a", "a \v"},
        {"   ", platform::Spaces, "", ""},
        {"", platform::WhiteSpace, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::Trimmed(c.text, c.blanks), c.both) << c.text;
        EXPECT_EQ(platform::TrimmedView(c.text, c.blanks), c.both) << c.text;
        EXPECT_EQ(platform::TrimmedLeft(c.text, c.blanks), c.left) << c.text;
    }
}

using Lines = std::vector<std::string>;

// The lines of `text`, the first `most` of them at most; `stopped` tells whether there
// were more.
Lines SplitLines(std::string_view text, LineEnds ends, std::size_t most = 1000,
                 bool* stopped = nullptr) {
    Lines lines;
    // The visitor returns false once `most` lines are kept, which ends the walk. ForEachLine
    // returns whether the walk reached the end, so with exactly `most` lines no extra visit
    // happens and `stopped` stays false.
    const bool whole = platform::ForEachLine(text, ends, [&](std::string_view line) {
        if (lines.size() == most)
            return false;
        lines.emplace_back(line);
        return true;
    });
    if (stopped != nullptr)
        *stopped = !whole;
    return lines;
}

TEST(Text, LinesEndAtTheChosenLineEnds) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd", LineEnds::CrLfOrEither), (Lines{"a", "b", "c", "d"}));
    // With LineFeed only LF ends a line, so each CR stays inside its line.
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd", LineEnds::LineFeed), (Lines{"a\r", "b\rc", "d"}));
    // CR LF is one line end, LF CR two.
    EXPECT_EQ(SplitLines("a\n\rb", LineEnds::CrLfOrEither), (Lines{"a", "", "b"}));
    // A trailing line end gives a last empty line, and empty text gives one empty line.
    EXPECT_EQ(SplitLines("a\n", LineEnds::LineFeed), (Lines{"a", ""}));
    EXPECT_EQ(SplitLines("", LineEnds::CrLfOrEither), (Lines{""}));
    EXPECT_EQ(SplitLines(std::string_view("a\0b", 3), LineEnds::LineFeed),
              (Lines{std::string("a\0b", 3)}));
    // The visit can stop the walk.
    bool stopped = false;
    EXPECT_EQ(SplitLines("a\nb\nc", LineEnds::LineFeed, 2, &stopped), (Lines{"a", "b"}));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(SplitLines("a\nb", LineEnds::LineFeed, 2, &stopped), (Lines{"a", "b"}));
    EXPECT_FALSE(stopped);
    // Only CR or LF count as line breaks; the tab and NUL below do not.
    EXPECT_TRUE(platform::HoldsLineBreak("a\rb"));
    EXPECT_TRUE(platform::HoldsLineBreak("a\n"));
    EXPECT_FALSE(platform::HoldsLineBreak(std::string_view("a\tb\0c", 5)));
}

TEST(Text, ColumnsAndNumbers) {
    EXPECT_EQ(platform::FixedWidth("abc", 5), "abc  ");
    EXPECT_EQ(platform::FixedWidth("abcdef", 3), "abc");
    EXPECT_EQ(platform::FixedWidth("", 2), "  ");
    EXPECT_EQ(platform::DecimalText(0), "0");
    EXPECT_EQ(platform::DecimalText(-42), "-42");
    // The most negative 64-bit value has no positive counterpart in the same type, so its digits
    // are checked on their own.
    EXPECT_EQ(platform::DecimalText(std::numeric_limits<std::int64_t>::min()),
              "-9223372036854775808");
}

TEST(Text, NamesMatchIgnoringAsciiCaseOnly) {
    EXPECT_TRUE(platform::SameNameIgnoringCase("SavedGames.ARS", "savedgames.ars"));
    EXPECT_FALSE(platform::SameNameIgnoringCase("savedgames.ars", "savedgames.ar"));
    // '[' and '{' differ only by the bit that separates upper- and lower-case letters, yet they
    // are not letters and must not match.
    EXPECT_FALSE(platform::SameNameIgnoringCase("a[", "A{"));
    // Bytes outside ASCII are compared as they are: "É" and "é" in UTF-8 differ.
    EXPECT_FALSE(platform::SameNameIgnoringCase("\xC3\x89", "\xC3\xA9"));
    // Only ASCII letters are lowered; the backslash, brackets and non-ASCII bytes stay as they
    // are.
    EXPECT_EQ(platform::FoldedName("HKEY_LOCAL_MACHINE\\Soft[Z]\xC3\x89"),
              "hkey_local_machine\\soft[z]\xC3\x89");
}

} // namespace
