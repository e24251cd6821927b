#include "store/decimal_number.h"
#include "store/item_reader.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

constexpr std::uint64_t NoLimit = std::numeric_limits<std::uint64_t>::max();

// An item as read, with a text of its own: the reader's lasts until its next call.
struct ReadItem {
    std::string text;
    bool cut;
    std::uint32_t holds;
};

// Every item of the first `limit` bytes of `bytes`, keeping `kept` bytes of each and
// watching for `watched`.
std::vector<ReadItem> ReadItems(const std::string& bytes, std::size_t kept,
                                const std::vector<std::string>& watched = {},
                                std::uint64_t limit = NoLimit) {
    testing_support::TempFolder folder;
    folder.Write("items.txt", bytes);
    auto file = platform::SystemFileServices().Open(folder.GamePath() + "items.txt",
                                                    platform::OpenMode::ReadOnly);
    EXPECT_TRUE(file);
    std::vector<ReadItem> items;
    if (!file)
        return items;
    store::ItemReader reader(**file, kept, limit, watched);
    store::Item item;
    while (reader.Next(item))
        items.push_back({std::string(item.text), item.cut, item.holds});
    // Reading past the end stays an error.
    EXPECT_FALSE(reader.Next(item));
    EXPECT_TRUE(reader.AtEnd());
    return items;
}

std::vector<std::string> ItemsOf(const std::string& bytes) {
    std::vector<std::string> texts;
    for (const ReadItem& item : ReadItems(bytes, bytes.size())) {
        EXPECT_FALSE(item.cut);
        texts.push_back(item.text);
    }
    return texts;
}

using Items = std::vector<std::string>;
using ItemCases = std::vector<std::pair<std::string, Items>>;

void ExpectItems(const ItemCases& cases) {
    for (const auto& [bytes, items] : cases)
        EXPECT_EQ(ItemsOf(bytes), items) << "input \"" << bytes << "\"";
}

TEST(ItemReader, SplitsAtCommasAndLineEnds) {
    ExpectItems({
        {"", {}},
        {"a,b\r\nc", {"a", "b", "c"}},
        {"a,b\r\nc\r\n", {"a", "b", "c"}},
        {"\r\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {",", {""}},
        {"  a,   b  ", {"a", "b  "}},
        {"\t a", {"a"}},
        {"   ", {""}},
        // A lone CR or LF ends a line as CR LF does.
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"x\"y,z", {"x\"y", "z"}},
    });
}

TEST(ItemReader, QuotedItems) {
    ExpectItems({
        {"\"a,b\",c", {"a,b", "c"}},
        {"  \"Mr. X, Jr.\"  \r\nnext", {"Mr. X, Jr.", "next"}},
        {"\"name\"dropped,kept", {"name", "kept"}},
        {"\"name\" dropped\r\nkept", {"name", "kept"}},
        {"\"\",x", {"", "x"}},
        {"\"open to the end", {"open to the end"}},
        // A missing closing quote costs its own line only.
        {"\"open\r\nnext,item", {"open", "next", "item"}},
    });
}

TEST(ItemReader, KeepsEveryByte) {
    const std::string binary("a\0\x80\xFF\x1A z", 8);
    EXPECT_EQ(ItemsOf(binary + ",b"), Items({binary, "b"}));
}

// A long item keeps its first bytes; the watched texts are found anywhere in it, also
// across the reader's chunks, and whether only blanks were left out is told.
TEST(ItemReader, LongItemsKeepTheirFirstBytes) {
    const std::vector<std::string> watched = {"// Opponent", "."};
    const std::string longRun(3 * 1024 * 1024 + 17, 'L');
    struct Case {
        std::string what;
        std::string item;
        std::string text;
        bool cut;
        std::uint32_t holds; // a bit per watched text
    };
    const Case cases[] = {
        {"short", "ab.c", "ab.c", false, 0b10},
        {"exactly kept", "abcdefgh", "abcdefgh", false, 0},
        {"blanks left out", "ab" + std::string(100000, ' '), "ab      ", false, 0},
        {"tab left out", "ab      \t", "ab      ", true, 0},
        {"long", longRun, "LLLLLLLL", true, 0},
        {"texts far past the kept bytes", longRun + "// Opponent 3" + longRun + ".txt", "LLLLLLLL",
         true, 0b11},
        {"text across the kept border", "abcde// Opponent", "abcde// ", true, 0b01},
        {"quoted", "\"" + longRun + ", // Opponent\" dropped.", "LLLLLLLL", true, 0b01},
    };
    // Each case as the first item of the file, and after another one.
    for (const std::string before : {"", "first\r\n"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(before + c.what);
            const auto items = ReadItems(before + c.item + "\r\nnext.", 8, watched);
            ASSERT_EQ(items.size(), before.empty() ? 2u : 3u);
            const ReadItem& item = items[items.size() - 2];
            EXPECT_EQ(item.text, c.text);
            EXPECT_EQ(item.cut, c.cut);
            EXPECT_EQ(item.holds, c.holds);
            EXPECT_EQ(items.back().text, "next.");
            EXPECT_EQ(items.back().holds, 0b10u);
        }
    }
    // Texts across the border of two chunks, wherever it falls.
    for (std::size_t before : {65536u - 11u, 65536u - 6u, 65536u - 1u, 65536u}) {
        const auto items = ReadItems(std::string(before, 'x') + "// Opponent 1", 8, watched);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].holds & 1u, 1u) << before;
    }
}

// The reader reads 65,536 bytes at a time. A short item, its line end and the watched
// texts in its kept bytes are read alike wherever the border between two reads falls in
// them; an empty watched text is in every item.
TEST(ItemReader, ShortItemsAcrossTheBorderOfTwoReads) {
    const std::vector<std::string> watched = {"// Opponent", ".", ""};
    const std::string item = "// Opponent 1.txt";
    for (const std::string end : {"\r\n", "\r", "\n", ","}) {
        // From an item and its end wholly before the border to one wholly after it.
        for (std::size_t start = 65536 - item.size() - end.size(); start <= 65536; ++start) {
            SCOPED_TRACE(testing::Message() << "item at " << start << ", end " << end.size());
            const auto items =
                ReadItems(std::string(start - 1, 'x') + "," + item + end + "next", 64, watched);
            ASSERT_EQ(items.size(), 3u);
            EXPECT_EQ(items[1].text, item);
            EXPECT_EQ(items[1].holds, 0b111u);
            EXPECT_EQ(items[2].text, "next");
            EXPECT_EQ(items[2].holds, 0b100u);
        }
    }
}

// The input ends at the limit as at the end of a file, wherever the limit falls.
TEST(ItemReader, ReadsNoFurtherThanItsLimit) {
    const std::string beyondAChunk(65536 + 10, 'x');
    struct Case {
        std::string bytes;
        std::uint64_t limit;
        Items items;
    };
    const Case cases[] = {
        {"ab,cd\r\nef", 0, {}},
        {"ab,cd\r\nef", 1, {"a"}},
        {"ab,cd\r\nef", 3, {"ab"}},
        {"ab,cd\r\nef", 4, {"ab", "c"}},
        {"ab,cd\r\nef", 6, {"ab", "cd"}}, // a CR alone ends a line
        {"ab,cd\r\nef", 8, {"ab", "cd", "e"}},
        {"ab,cd\r\nef", 9, {"ab", "cd", "ef"}},
        {"ab,cd\r\nef", 1000, {"ab", "cd", "ef"}},
        {"\"a,b\",c", 4, {"a,b"}},
        {"\"a,b\",c", 2, {"a"}},
        {beyondAChunk + ",y", 65536 + 5, {std::string(65536 + 5, 'x')}},
        {beyondAChunk + ",y", 65536 + 12, {beyondAChunk, "y"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const ReadItem& item : ReadItems(c.bytes, c.bytes.size(), {}, c.limit))
            texts.push_back(item.text);
        EXPECT_EQ(texts, c.items) << c.bytes.substr(0, 20) << ", limit " << c.limit;
    }
}

std::optional<std::int64_t> Rounded(const std::string& text, std::int64_t subtract) {
    std::int64_t result = 0;
    if (!store::RoundDecimal(text, subtract, result))
        return std::nullopt;
    return result;
}

TEST(RoundDecimal, RoundsExactlyWithHalvesToEven) {
    const std::tuple<std::string, std::int64_t, std::int64_t> cases[] = {
        {"3", 1, 2},
        {"+3", 1, 2},
        {"-3", 1, -4},
        {"007", 0, 7},
        {"3.5", 1, 2},   // 2.5
        {"4.5", 1, 4},   // 3.5
        {"1.5", 1, 0},   // 0.5
        {"0.5", 1, 0},   // -0.5
        {"-0.5", 1, -2}, // -1.5
        {"-0.5", 0, 0},
        {"-1.5", 0, -2},
        {"2.5", 0, 2},
        {"2.5000000000000000000001", 0, 3},
        {"2.4999999999999999999999", 0, 2},
        {"2.50000", 0, 2},
        {"9.9", 0, 10},
        {".5", 0, 0},
        {"7.", 0, 7},
        {"0", 1, -1},
        {"-0", 1, -1},
        {"32768", 1, 32767},
    };
    for (const auto& [text, subtract, expected] : cases)
        EXPECT_EQ(Rounded(text, subtract), expected) << "\"" << text << "\" - " << subtract;
    for (const char* text : {"1234567890123456789012345", "", ".", "-", "+.", " 3", "3 ", "1e3",
                             "1,5", "--1", "1.2.3", "0x10", "t 4"})
        EXPECT_EQ(Rounded(text, 0), std::nullopt) << "\"" << text << "\"";
}

} // namespace
