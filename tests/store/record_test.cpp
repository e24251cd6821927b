/*
 * Checks SavedGameRecord's byte encoding directly: numbers are stored little-endian at their
 * offsets, one setter changes only its own bytes, and the player name is a fixed 8-byte field that
 * is space-padded and truncated without spilling into PlayerNameTail. Index accessors throw
 * std::out_of_range outside their ranges. Records are either default, with all bytes zero, or
 * drawn from testing_support::RandomRecord with a fixed seed, so each run sees the same bytes.
 */
#include "store/saved_game_record.h"
#include "tests/support/fixture_writer.h"

#include <gtest/gtest.h>

namespace {

using store::SavedGameRecord;

TEST(SavedGameRecord, NumbersAreLittleEndianAtTheirOffsets) {
    SavedGameRecord record;
    record.SetMoney(-1);
    // Money -1 sets all four bytes to FF, while 500 is 0x1F4 and so is stored as F4 01 00 00.
    EXPECT_EQ(record.bytes()[516], 0xFF);
    EXPECT_EQ(record.bytes()[519], 0xFF);
    record.SetMoney(500);
    EXPECT_EQ(record.bytes()[516], 0xF4);
    EXPECT_EQ(record.bytes()[517], 0x01);
    EXPECT_EQ(record.bytes()[518], 0x00);
    EXPECT_EQ(record.bytes()[519], 0x00);
    record.SetOffenceMax(0x01020304);
    // OffenceMax lies at 804 to 807, so the lowest byte 0x04 lands at 804 and the highest byte
    // 0x01 at 807.
    EXPECT_EQ(record.bytes()[807], 0x01);
    EXPECT_EQ(record.bytes()[804], 0x04);
}

TEST(SavedGameRecord, SettingAFieldChangesOnlyItsBytes) {
    const SavedGameRecord original = testing_support::RandomRecord(7);
    SavedGameRecord edited = original;
    edited.SetCars(60, 42);
    for (std::size_t i = 0; i < 808; ++i) {
        // Cars(60) lies at 532 + 4 × 59 = 768 up to 771, and these are the only bytes allowed to
        // differ.
        if (i >= 768 && i < 772)
            continue;
        EXPECT_EQ(edited.bytes()[i], original.bytes()[i]) << "byte " << i;
    }
    EXPECT_EQ(edited.Cars(60), 42);
}

TEST(SavedGameRecord, PlayerNameIsAFixedWidthField) {
    SavedGameRecord record = testing_support::RandomRecord(3);
    const auto tail = record.PlayerNameTail();
    record.SetPlayerName(std::string("Max\0", 4));
    EXPECT_EQ(record.PlayerName(), std::string("Max\0    ", 8));
    EXPECT_EQ(record.PlayerNameTail(), tail);
    record.SetPlayerName("ABCDEFGHIJ");
    EXPECT_EQ(record.PlayerName(), "ABCDEFGH");
}

TEST(SavedGameRecord, EntriesOutsideTheFieldsAreRefused) {
    SavedGameRecord record;
    // Car entries run from 1 to 60 and race states from 0 to 39, so each call here is one step
    // past either end.
    EXPECT_THROW(record.Cars(0), std::out_of_range);
    EXPECT_THROW(record.Cars(61), std::out_of_range);
    EXPECT_THROW(record.RaceState(40), std::out_of_range);
    EXPECT_THROW(record.SetRaceState(-1, 0), std::out_of_range);
}

} // namespace
