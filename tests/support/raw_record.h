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

    // Each field at its offset, with its width, in bytes: numbers little-endian in two's
    // complement; texts the bytes given, padded with blanks and cut to the width.
    RawRecord& PlayerName(const std::string& text) { return Text(4, 8, text); }
    RawRecord& PlayerNameTail(std::int16_t value) { return Number(12, 2, value); }
    RawRecord& ListTextA(const std::string& text) { return Text(50, 8, text); }
    RawRecord& ListTextB(const std::string& text) { return Text(82, 12, text); }
    RawRecord& RaceState(int k, std::int32_t value); // entry k (0 to 39) at 116 + 4k
    RawRecord& Money(std::int32_t value) { return Number(516, 4, value); }
    RawRecord& Skill(std::int32_t value) { return Number(520, 4, value); }
    RawRecord& CarCount(std::int32_t value) { return Number(528, 4, value); }
    RawRecord& Cars(int k, std::int32_t value); // entry k (1 to 60) at 532 + 4(k - 1)
    RawRecord& CurrentCar(std::int32_t value) { return Number(772, 4, value); }
    RawRecord& Progress(std::int32_t value) { return Number(776, 4, value); }
    RawRecord& ProgressFlag(std::int32_t value) { return Number(780, 4, value); }
    RawRecord& ArmorLevel(std::int32_t value) { return Number(784, 4, value); }
    RawRecord& PowerLevel(std::int32_t value) { return Number(788, 4, value); }
    RawRecord& OffenceLevel(std::int32_t value) { return Number(792, 4, value); }
    RawRecord& ArmorMax(std::int32_t value) { return Number(796, 4, value); }
    RawRecord& PowerMax(std::int32_t value) { return Number(800, 4, value); }
    RawRecord& OffenceMax(std::int32_t value) { return Number(804, 4, value); }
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
