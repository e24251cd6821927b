/*
 * Tests of store::LoadOpponents: each case writes bytes into the fixture's game folder as the
 * opponent list, runs the loader on the shared `state`, and compares LastOpponent and Opponents
 * with the expected rows. GiveEarlierTable seeds a known table first, so a case can tell an input
 * that leaves the table alone from one that replaces it. The cases cover how the count is read,
 * how "// Opponent N" marker items choose a row, what stops the reading, and long or random input.
 */
#include "store/opponent_list.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using store::OpponentRow;
using testing_support::FixtureOpponent;
using testing_support::OpponentListBytes;

// One opponent's block as separate items: the marker, two items, the name, four
// items and the file name.
std::string Block(const std::string& marker, const std::string& name, const std::string& fileName) {
    // Eight items follow the marker; the loader keeps only the name, the fourth, and the file
    // name's base, the fifth after it.
    return marker + "\r\nx,y\r\n" + name + "\r\n4,5,6,7\r\n" + fileName + "\r\n";
}

// What the state holds after one load.
struct Rows {
    std::int16_t lastOpponent;
    std::vector<OpponentRow> rows;
};

class OpponentListTest : public testing_support::GameFolderTest {
protected:
    // Loads `bytes` as the opponent list over a table left by an earlier load.
    Rows Load(const std::string& bytes) {
        // Only the file is replaced; `state` keeps whatever an earlier load or GiveEarlierTable
        // left in it.
        folder.Write(testing_support::OpponentPath, bytes);
        return LoadAgain();
    }

    // Loads whatever the folder holds, so a missing file can be tested too.
    Rows LoadAgain() {
        store::LoadOpponents(state);
        return {state.LastOpponent, state.Opponents};
    }

    // Two rows with LastOpponent 1, the same as the `earlier` tables the cases expect when the
    // count cannot be read.
    void GiveEarlierTable() {
        state.LastOpponent = 1;
        state.Opponents = {{"Earlier", "e0"}, {"Table", "e1"}};
    }
};

TEST_F(OpponentListTest, FillsRowsByTheIndexInTheMarker) {
    const Rows read = Load(OpponentListBytes(
        3, {{2, "Two", "two.txt"}, {0, "Zero", "zero.txt"}, {1, "One", "one.txt"}}));
    // LastOpponent is the count minus one, and each row comes from the index in its marker,
    // whatever the order of the blocks.
    EXPECT_EQ(read.lastOpponent, 2);
    EXPECT_EQ(read.rows,
              (std::vector<OpponentRow>{{"Zero", "zero"}, {"One", "one"}, {"Two", "two"}}));
}

TEST_F(OpponentListTest, RowsNoBlockReachesStayEmpty) {
    const Rows read =
        Load(OpponentListBytes(5, {{0, "A", "a.x"}, {1, "B", "b.x"}, {2, "C", "c.x"}}));
    // Count 5 makes five rows, and the two that no block names stay default.
    EXPECT_EQ(read.lastOpponent, 4);
    ASSERT_EQ(read.rows.size(), 5u);
    EXPECT_EQ(read.rows[2], (OpponentRow{"C", "c"}));
    EXPECT_EQ(read.rows[3], OpponentRow{});
    EXPECT_EQ(read.rows[4], OpponentRow{});
}

// Each row of the failure table: what is read, and what stays of the earlier table.
TEST_F(OpponentListTest, MalformedContentStopsTheReading) {
    const std::vector<OpponentRow> earlier = {{"Earlier", "e0"}, {"Table", "e1"}};
    const std::string good = Block("// Opponent 1", "Good", "good.txt");
    struct Case {
        std::string what;
        std::optional<std::string> bytes; // none: no file
        Rows expected;
    };
    // A count that cannot be read keeps the earlier table. A readable count replaces it, even when
    // it is 0 (last -1, no rows). After that, a bad block stops the reading: rows filled before it
    // stay, blocks after it are not read, and a block cut by the end keeps its name but an empty
    // file base.
    const Case cases[] = {
        {"no file", std::nullopt, {1, earlier}},
        {"empty file", "", {1, earlier}},
        {"count not a number", "three\r\n" + good, {1, earlier}},
        {"count empty", ",3\r\n" + good, {1, earlier}},
        {"count too large", "32769\r\n" + good, {1, earlier}},
        {"count too small", "-32768\r\n" + good, {1, earlier}},
        {"count 0", "0\r\n" + good, {-1, {}}},
        {"count -32767", "-32767\r\n" + good, {-32768, {}}},
        {"index not a number",
         "3\r\n" + good + Block("// Opponent x", "X", "x.txt") + good,
         {2, {{}, {"Good", "good"}, {}}}},
        {"marker text alone",
         "3\r\n" + Block("// Opponent", "X", "x.txt") + good,
         {2, {{}, {}, {}}}},
        {"index outside", "2\r\n" + Block("// Opponent 2", "Out", "out.txt") + good, {1, {{}, {}}}},
        {"negative index",
         "2\r\n" + Block("// Opponent -1", "Out", "out.txt") + good,
         {1, {{}, {}}}},
        {"end within the three items", "2\r\n// Opponent 1\r\nx,Name", {1, {{}, {}}}},
        {"end within the five items",
         "2\r\n// Opponent 1\r\nx,y,Name,4,5,6,7",
         {1, {{}, {"Name", ""}}}},
        {"file name without a dot",
         "3\r\n" + Block("// Opponent 0", "Zero", "nodot") + good,
         {2, {{"Zero", ""}, {}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GiveEarlierTable();
        // Removed each time so that the "no file" case finds none.
        std::filesystem::remove(folder.Path(testing_support::OpponentPath));
        const Rows read = c.bytes ? Load(*c.bytes) : LoadAgain();
        EXPECT_EQ(read.lastOpponent, c.expected.lastOpponent);
        EXPECT_EQ(read.rows, c.expected.rows);
    }
}

TEST_F(OpponentListTest, CountsAreReadAsRoundedDecimals) {
    // The count is rounded only after 1 is subtracted, with halves to even: "3.5" gives 2.5 and
    // then 2, "4.5" gives 3.5 and then 4. "32768" gives 32767, and a quoted count is read from the
    // quoted text.
    const std::pair<std::string, std::int16_t> cases[] = {
        {"  3  ", 2}, {"+3", 2},  {"3.5", 2},       {"4.5", 4},
        {"1.5", 0},   {"0.5", 0}, {"32768", 32767}, {"\"3\"", 2},
    };
    for (const auto& [count, last] : cases) {
        const Rows read = Load(count + "\r\n");
        EXPECT_EQ(read.lastOpponent, last) << "count " << count;
        EXPECT_EQ(read.rows.size(), static_cast<std::size_t>(last) + 1);
    }
}

TEST_F(OpponentListTest, MarkerItems) {
    // The marker text is case-sensitive, and it is found anywhere in an item. The index is read
    // from three fixed places: "// Opponent 4567" gives 456, and "xx// Opponent 4" gives "t 4",
    // which is no number, so the reading stops there and block 10 is never read. A marker text
    // used as a name is only a name.
    const std::string list =
        "1000\r\n" + Block("// opponent 3", "Lower", "lower.txt") + // not a marker
        Block("// Opponent 7", "Seven", "seven.txt") +              //
        Block("// Opponent 42", "FortyTwo", "42.txt") +             //
        Block("// Opponent 123", "OneTwoThree", "123.txt") +        //
        Block("// Opponent 4567", "FourFiveSix", "456.txt") +       // first three digits
        Block("// Opponent  9 ", "Nine", "nine.txt") +              // blanks around
        Block("// Opponent 7", "Seven again", "seven2.txt") +       // later block wins
        Block("// Opponent 5", "// Opponent 6", "five.txt") +       // marker inside a block
        "// Opponent 8,a,b,\"Eight, Jr.\",d,e,f,g,eight.x.y\r\n" +  // items on one line
        Block("xx// Opponent 4", "Four", "four.txt") +              // chars 13-15 "t 4"
        Block("// Opponent 10", "Ten", "ten.txt");                  // not reached
    const Rows read = Load(list);
    // Count 1000 gives 999 and 1,000 rows, enough for every index above.
    ASSERT_EQ(read.lastOpponent, 999);
    const std::pair<int, OpponentRow> rows[] = {
        {3, {}},
        {7, {"Seven again", "seven2"}},
        {42, {"FortyTwo", "42"}},
        {123, {"OneTwoThree", "123"}},
        {456, {"FourFiveSix", "456"}},
        {9, {"Nine", "nine"}},
        {5, {"// Opponent 6", "five"}},
        {6, {}},
        {8, {"Eight, Jr.", "eight"}},
        {4, {}},
        {10, {}},
    };
    for (const auto& [index, row] : rows)
        EXPECT_EQ(read.rows[static_cast<std::size_t>(index)], row) << "row " << index;
}

TEST_F(OpponentListTest, NamesAndFileBases) {
    const std::string list = "4\r\n" +
                             Block("// Opponent 0", "   Blanks around   ", "abc.def.ghi") +
                             Block("// Opponent 1", "", ".x") +
                             Block("// Opponent 2", "\"  Quoted, with comma \"", "q.txt") +
                             Block("// Opponent 3", "Caf\xE9 \x80", "caf.txt");
    // The name is trimmed at both ends and unquoted, and its bytes are kept as they are; the file
    // base is the text before the first dot, so ".x" gives an empty base.
    const Rows read = Load(list);
    EXPECT_EQ(read.rows, (std::vector<OpponentRow>{{"Blanks around", "abc"},
                                                   {"", ""},
                                                   {"Quoted, with comma", "q"},
                                                   {"Caf\xE9 \x80", "caf"}}));
}

// Of a long item the list keeps the first 4,096 bytes; blanks past them change nothing,
// and the marker text and the dot of a file name are found anywhere in the item.
TEST_F(OpponentListTest, LongItems) {
    // Each item keeps 4,096 bytes. The count followed by 100,000 blanks is still read; with an "x"
    // past the blanks it is not, and the earlier table stays. A long item in front of the first
    // marker is passed over. A long file name with no dot stops the reading, so the "Good" block
    // is not read.
    const std::string blanks(100000, ' ');
    const std::string longText(100000, 'n');
    const std::string kept(4096, 'n');
    const std::string good = Block("// Opponent 1", "Good", "good.txt");
    const std::pair<std::string, Rows> cases[] = {
        {"2" + blanks + "\r\n" + good, {1, {{}, {"Good", "good"}}}},
        {"2" + blanks + "x\r\n" + good, {1, {{"Earlier", "e0"}, {"Table", "e1"}}}},
        {"2\r\n" + longText + ",// Opponent 0" + blanks + ",x,y,Zero,4,5,6,7,zero.txt\r\n" + good,
         {1, {{"Zero", "zero"}, {"Good", "good"}}}},
        {"2\r\n" + Block("// Opponent 0", longText, "a.txt") + good,
         {1, {{kept, "a"}, {"Good", "good"}}}},
        {"2\r\n" + Block("// Opponent 0", "A", longText + ".txt") + good,
         {1, {{"A", kept}, {"Good", "good"}}}},
        {"2\r\n" + Block("// Opponent 0", "A", longText) + good, {1, {{"A", ""}, {}}}},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes.substr(0, 20));
        GiveEarlierTable();
        const Rows read = Load(bytes);
        EXPECT_EQ(read.lastOpponent, expected.lastOpponent);
        EXPECT_EQ(read.rows, expected.rows);
    }
}

TEST_F(OpponentListTest, ALaterLoadReadsTheWholeFileAgain) {
    Load("2\r\n" + Block("// Opponent 9", "Bad", "bad.txt"));
    // Index 9 is outside a count of 2, so the table holds two empty rows; the next load builds the
    // table anew from the whole file.
    EXPECT_EQ(state.Opponents, (std::vector<OpponentRow>{{}, {}}));
    const std::string full = testing_support::NumberedOpponentList(2);
    EXPECT_EQ(Load(full).rows,
              (std::vector<OpponentRow>{{"Opponent0", "opp0"}, {"Opponent1", "opp1"}}));
}

// Whatever the file holds, the table keeps one row per index 0 to LastOpponent.
TEST_F(OpponentListTest, GarbageNeverCrashes) {
    // A fixed seed makes the random bytes the same on every run.
    std::mt19937 random(77);
    for (std::size_t size : {1u, 2u, 13u, 808u, 100000u}) {
        for (int round = 0; round < 5; ++round) {
            std::string bytes(size, '\0');
            for (char& c : bytes)
                c = static_cast<char>(random());
            // Some with a valid count and markers mixed into the noise.
            if (round % 2 == 1)
                bytes = "50\r\n" + bytes + "\r\n// Opponent 3,a,b" + bytes.substr(0, size / 2);
            GiveEarlierTable();
            const Rows read = Load(bytes);
            // max guards a negative LastOpponent: a count of -32767 gives -32768 and no rows.
            EXPECT_EQ(read.rows.size(), static_cast<std::size_t>(std::max(read.lastOpponent + 1, 0)));
        }
    }
    for (const std::string& odd : {std::string("7"), std::string("\""), std::string(","),
                                   std::string("\r"), std::string("32767\r\n// Opponent 999")}) {
        GiveEarlierTable();
        const Rows read = Load(odd);
        EXPECT_EQ(read.rows.size(), static_cast<std::size_t>(std::max(read.lastOpponent + 1, 0)));
    }
}

} // namespace
