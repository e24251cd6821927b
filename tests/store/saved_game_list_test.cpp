/*
 * Checks how a saved-game record becomes one fixed-width row of the saved-game list. FieldText
 * cuts a text field at its first NUL, or else trims spaces from both ends. BuildSavedGameListEntry
 * pads the text, name, mission, money and levels columns to 23, 9, 3, 12 and 25 characters, 72 in
 * all. Records start from a worked example built with the fixture writer and change one field at a
 * time. BuildSavedGameList fills list entries 1 to SavedGameCount and leaves entry 0 and the
 * list's size as they were.
 */
#include "platform/text.h"
#include "store/mission.h"
#include "store/saved_game_list.h"
#include "tests/support/fixture_writer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using store::SavedGameRecord;
using testing_support::RawRecord;
// The int32 extremes test the mission clamp and whether the widest numbers still fit their
// columns.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Armour level and maximum, power level and maximum, offence level and maximum.
RawRecord& SetLevels(RawRecord& record, std::array<std::int32_t, 6> values) {
    return record.ArmorLevel(values[0])
        .ArmorMax(values[1])
        .PowerLevel(values[2])
        .PowerMax(values[3])
        .OffenceLevel(values[4])
        .OffenceMax(values[5]);
}

// Seed 11 fills every byte not set here at random. ListTextA holds bytes after its NUL that must
// not show, and ListTextB's trailing spaces must be trimmed.
RawRecord WorkedExample() {
    RawRecord record(11);
    record.ListTextA(std::string("ABC\0wxyz", 8))
        .ListTextB("DEFGHIJ     ")
        .PlayerName(std::string("Max\0", 4))
        .Progress(35)
        .Money(500);
    return SetLevels(record, {5, 10, 3, 7, 2, 4});
}

SavedGameRecord WorkedExampleRecord() {
    return WorkedExample().Record();
}

TEST(SavedGameListEntry, WorkedExample) {
    const auto entry = store::BuildSavedGameListEntry(WorkedExampleRecord());
    // The two list texts are joined by one space and padded: 3 + 1 + 7 = 11 characters, plus 12
    // spaces, makes 23.
    EXPECT_EQ(entry.TextColumn, "ABC DEFGHIJ            ");
    EXPECT_EQ(entry.NameColumn, "Max      ");
    EXPECT_EQ(entry.MissionColumn, "9  ");
    EXPECT_EQ(entry.MoneyColumn, "500         ");
    EXPECT_EQ(entry.LevelsColumn, " 5| 10  3| 7  2| 4       ");
    EXPECT_EQ(entry.Text(),
              "ABC DEFGHIJ            Max      9  500          5| 10  3| 7  2| 4       ");
    EXPECT_EQ(entry.Text().size(), 72u);
}

// Once a NUL is found the text is only cut, not trimmed, which is why "  AB" keeps its leading
// spaces. Without a NUL only spaces are trimmed, so tabs stay and high bytes pass through
// unchanged.
TEST(SavedGameListEntry, FieldTextStopsAtTheFirstNulOrIsTrimmed) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\0BCDEFGH", 8), ""},
        {std::string("  AB\0   ", 8), "  AB"},
        {std::string("AB\0CD\0EF", 8), "AB"},
        {std::string("A\0\xFF\x80xxxx", 8), "A"},
        {"  XY        ", "XY"},
        {"            ", ""},
        {"ABCDEFGH", "ABCDEFGH"},
        {"\xE9t\xE9  ", "\xE9t\xE9"},
        {"\t x \t", "\t x \t"},
    };
    for (const auto& [field, text] : cases)
        EXPECT_EQ(store::FieldText(field), text) << "field \"" << field << "\"";
}

TEST(SavedGameListEntry, TextAndNameColumns) {
    struct Case {
        std::string listTextA, listTextB, playerName;
        std::string textColumn, nameColumn;
    };
    const Case cases[] = {
        {std::string(8, '\0'), "  XY        ", "ABCDEFGH", " XY                    ", "ABCDEFGH "},
        {"ABCDEFGH", std::string(12, '\0'), std::string("  AB\0   ", 8), "ABCDEFGH               ",
         "  AB     "},
        {"ABCDEFGH", "IJKLMNOPQRST", "        ", "ABCDEFGH IJKLMNOPQRST  ", "         "},
    };
    for (const Case& c : cases) {
        const auto entry = store::BuildSavedGameListEntry(WorkedExample()
                                                              .ListTextA(c.listTextA)
                                                              .ListTextB(c.listTextB)
                                                              .PlayerName(c.playerName)
                                                              .Record());
        EXPECT_EQ(entry.TextColumn, c.textColumn);
        EXPECT_EQ(entry.NameColumn, c.nameColumn);
    }
}

TEST(SavedGameListEntry, MissionColumnFollowsProgress) {
    // Every case shows progress divided by four and rounded up, then held between 1 and 10: 5
    // gives 2, 35 gives 9, 37 gives 10, and zero or any negative value gives 1.
    const std::pair<std::int32_t, std::string> cases[] = {
        {Int32Min, "1  "}, {-7, "1  "}, {0, "1  "},        {1, "1  "},  {4, "1  "},
        {5, "2  "},        {8, "2  "},  {32, "8  "},       {33, "9  "}, {35, "9  "},
        {36, "9  "},       {37, "10 "}, {Int32Max, "10 "},
    };
    for (const auto& [progress, column] : cases) {
        const SavedGameRecord record = WorkedExample().Progress(progress).Record();
        EXPECT_EQ(store::BuildSavedGameListEntry(record).MissionColumn, column)
            << "progress " << progress;
    }
    // A mission m chosen in the editor stores 4m - 1, which shows m again.
    for (int m = 1; m <= 10; ++m) {
        // ProgressOfMission(m) is the bottom of the mission's range plus 2, so dividing by four
        // and rounding up gives m again; for example m = 9 stores 35, which shows 9.
        EXPECT_EQ(store::ProgressOfMission(m), 4 * m - 1);
        const SavedGameRecord record =
            WorkedExample().Progress(store::ProgressOfMission(m)).Record();
        EXPECT_EQ(store::BuildSavedGameListEntry(record).MissionColumn,
                  platform::FixedWidth(platform::DecimalText(m), 3));
    }
}

TEST(SavedGameListEntry, MoneyColumn) {
    // Money is left-aligned with no leading space. Int32Min needs 11 characters, which still fits
    // the 12-character column.
    const std::pair<std::int32_t, std::string> cases[] = {{0, "0           "},
                                                          {-1, "-1          "},
                                                          {Int32Min, "-2147483648 "},
                                                          {Int32Max, "2147483647  "}};
    for (const auto& [money, column] : cases) {
        const SavedGameRecord record = WorkedExample().Money(money).Record();
        EXPECT_EQ(store::BuildSavedGameListEntry(record).MoneyColumn, column);
    }
}

TEST(SavedGameListEntry, LevelsColumn) {
    // Each number gets a leading space when it is non-negative, or its minus sign otherwise. Level
    // and maximum are joined by "|" and the three panels by one space. The result is padded or cut
    // to 25 characters, so with all values at 100 the last maximum is lost, and Int32Min pushes
    // out the power and offence panels.
    const std::pair<std::array<std::int32_t, 6>, std::string> cases[] = {
        {{0, 0, 0, 0, 0, 0}, " 0| 0  0| 0  0| 0        "},
        {{30, 30, 30, 30, 30, 30}, " 30| 30  30| 30  30| 30  "},
        {{-1, 10, 3, 7, 2, 4}, "-1| 10  3| 7  2| 4       "},
        {{100, 100, 100, 100, 100, 100}, " 100| 100  100| 100  100|"},
        {{Int32Min, Int32Min, 0, 0, 0, 0}, "-2147483648|-2147483648  "},
    };
    for (const auto& [levels, column] : cases) {
        RawRecord record = WorkedExample();
        SetLevels(record, levels);
        EXPECT_EQ(store::BuildSavedGameListEntry(record.Record()).LevelsColumn, column);
    }
}

TEST(SavedGameList, BuildsEntriesOneToTheCount) {
    // Records are indexed from 1, and SavedGames[3] is filled only to show that anything above the
    // count is skipped.
    store::modStructure state;
    state.SavedGameCount = 2;
    state.SavedGames[1] = WorkedExampleRecord();
    state.SavedGames[2] = testing_support::MakeRecord(4);
    state.SavedGames[3] = WorkedExampleRecord(); // above the count: not listed
    state.SavedGameList.resize(3);
    state.SavedGameList[0].TextColumn = "untouched";
    store::BuildSavedGameList(state);
    EXPECT_EQ(state.SavedGameList[0].TextColumn, "untouched");
    EXPECT_EQ(state.SavedGameList[1].Text(),
              store::BuildSavedGameListEntry(WorkedExampleRecord()).Text());
    EXPECT_EQ(state.SavedGameList[2].NameColumn, "Player   ");
    EXPECT_EQ(state.SavedGameList.size(), 3u);

    // No saved game: nothing happens.
    store::modStructure empty;
    empty.SavedGameList.resize(1);
    store::BuildSavedGameList(empty);
    // Even with its columns left empty, the default entry's Text() is padded to the full 72
    // spaces.
    EXPECT_EQ(empty.SavedGameList[0].Text(), std::string(72, ' '));
}

} // namespace
