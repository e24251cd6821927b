#pragma once
// A saved-game record written byte by byte at the offsets a record of
// data\savedgames.ars has, spelled out here by hand. Nothing here goes through
// store::SavedGameRecord's setters or its layout constants, so a fixture written
// with it shows up a field that the program reads or writes at the wrong place.

#include "store/saved_game_record.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

class RawRecord {
public:
    static constexpr std::size_t Size = 808;

    // Every byte drawn from `seed` (NUL and 0x80 to 0xFF included), the same bytes
    // as RandomRecord(seed).
    explicit RawRecord(std::uint32_t seed);

    // Text fields: the bytes given, padded with blanks and cut to the field's width.
    RawRecord& PlayerName(const std::string& text);  // offset 4, 8 bytes
    RawRecord& PlayerNameTail(std::int16_t value);   // 12, 2 bytes
    RawRecord& ListTextA(const std::string& text);   // 50, 8 bytes
    RawRecord& ListTextB(const std::string& text);   // 82, 12 bytes
    RawRecord& RaceState(int k, std::int32_t value); // entry k (0 to 39) at 116 + 4k
    RawRecord& Money(std::int32_t value);            // 516
    RawRecord& Skill(std::int32_t value);            // 520
    RawRecord& CarCount(std::int32_t value);         // 528
    RawRecord& Cars(int k, std::int32_t value);      // entry k (1 to 60) at 532 + 4(k - 1)
    RawRecord& CurrentCar(std::int32_t value);       // 772
    RawRecord& Progress(std::int32_t value);         // 776
    RawRecord& ProgressFlag(std::int32_t value);     // 780
    RawRecord& ArmorLevel(std::int32_t value);       // 784
    RawRecord& PowerLevel(std::int32_t value);       // 788
    RawRecord& OffenceLevel(std::int32_t value);     // 792
    RawRecord& ArmorMax(std::int32_t value);         // 796
    RawRecord& PowerMax(std::int32_t value);         // 800
    RawRecord& OffenceMax(std::int32_t value);       // 804
    // The level and the maximum of one of the three panels.
    RawRecord& Levels(store::LevelKind kind, std::int32_t level, std::int32_t maximum);

    // Any bytes at any offset, for what the named fields above do not cover.
    RawRecord& Put(std::size_t offset, const std::string& bytes);

    const std::string& Bytes() const { return bytes_; }
    // The same 808 bytes as the program holds them.
    store::SavedGameRecord Record() const;

private:
    RawRecord& Number(std::size_t offset, std::size_t width, std::int64_t value);
    RawRecord& Text(std::size_t offset, std::size_t width, const std::string& text);

    std::string bytes_;
};

} // namespace testing_support
