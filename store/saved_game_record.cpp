/*
 * These are accessors over the 808 raw bytes of one saved game, each field at a fixed offset from
 * layout. Numbers are stored little-endian and pass through Int32At and SetInt32At as
 * two's-complement bit patterns, and texts are copied byte for byte. Indexed fields check their
 * index and throw out_of_range, and a LevelKind outside the enum throws invalid_argument. A setter
 * changes only its own bytes and leaves every other byte of the record as it was.
 */
#include "store/saved_game_record.h"

#include "store/little_endian.h"

#include <stdexcept>

namespace store {
namespace {

// The throw after the switch is reached only by a LevelKind value that none of the cases name,
// such as one made by a cast.
std::size_t LevelOffset(LevelKind kind) {
    switch (kind) {
    case LevelKind::Armor:
        return layout::ArmorLevelOffset;
    case LevelKind::Power:
        return layout::PowerLevelOffset;
    case LevelKind::Offence:
        return layout::OffenceLevelOffset;
    }
    throw std::invalid_argument("unknown level");
}

std::size_t MaxOffset(LevelKind kind) {
    switch (kind) {
    case LevelKind::Armor:
        return layout::ArmorMaxOffset;
    case LevelKind::Power:
        return layout::PowerMaxOffset;
    case LevelKind::Offence:
        return layout::OffenceMaxOffset;
    }
    throw std::invalid_argument("unknown level");
}

// Entries are 4 bytes from 0, so k = 0 gives 116 and k = 39 gives 272, and the last entry ends at
// byte 275.
std::size_t RaceStateEntry(int k) {
    if (k < 0 || k >= layout::RaceStateCount)
        throw std::out_of_range("RaceState entry outside 0 to 39");
    return layout::RaceStateOffset + 4 * static_cast<std::size_t>(k);
}

// Entries count from 1: k = 1 gives 532 and k = 60 gives 768, whose 4 bytes end at 771, just
// before CurrentCarOffset.
std::size_t CarsEntry(int k) {
    if (k < 1 || k > layout::CarsCount)
        throw std::out_of_range("Cars entry outside 1 to 60");
    return layout::CarsOffset + 4 * static_cast<std::size_t>(k - 1);
}

} // namespace

// The bits are reinterpreted rather than range-checked, so stored bytes FF FF FF FF read as −1.
std::int32_t SavedGameRecord::Int32At(std::size_t offset) const {
    return static_cast<std::int32_t>(ReadUInt32LE(bytes_, offset));
}

// A negative value is stored as its two's-complement bits, so −1 writes FF FF FF FF, and a later
// read returns the same number.
void SavedGameRecord::SetInt32At(std::size_t offset, std::int32_t value) {
    WriteUInt32LE(bytes_, offset, static_cast<std::uint32_t>(value));
}

// The copy keeps every byte of the field, NULs and blanks included, so its length is always
// exactly `length`.
std::string SavedGameRecord::TextAt(std::size_t offset, std::size_t length) const {
    CheckRange<layout::RecordSize>(offset, length);
    return std::string(reinterpret_cast<const char*>(bytes_.data() + offset), length);
}

std::string SavedGameRecord::PlayerName() const {
    return TextAt(layout::PlayerNameOffset, layout::PlayerNameLength);
}

// Padding uses blanks, not NUL: "Al" becomes "Al" followed by six blanks, and a longer text is cut
// after 8. Only bytes 4 to 11 change, so the 16-bit value at 12 stays as it was.
void SavedGameRecord::SetPlayerName(const std::string& text) {
    for (std::size_t i = 0; i < layout::PlayerNameLength; ++i)
        bytes_[layout::PlayerNameOffset + i] =
            i < text.size() ? static_cast<std::uint8_t>(text[i]) : static_cast<std::uint8_t>(' ');
}

std::string SavedGameRecord::ListTextA() const {
    return TextAt(layout::ListTextAOffset, layout::ListTextALength);
}

std::string SavedGameRecord::ListTextB() const {
    return TextAt(layout::ListTextBOffset, layout::ListTextBLength);
}

// The 16-bit value sits at bytes 12 and 13, directly after the 8-byte name.
std::int16_t SavedGameRecord::PlayerNameTail() const {
    return static_cast<std::int16_t>(ReadUInt16LE(bytes_, layout::PlayerNameTailOffset));
}

void SavedGameRecord::SetPlayerNameTail(std::int16_t value) {
    WriteUInt16LE(bytes_, layout::PlayerNameTailOffset, static_cast<std::uint16_t>(value));
}

std::int32_t SavedGameRecord::RaceState(int k) const {
    return Int32At(RaceStateEntry(k));
}
void SavedGameRecord::SetRaceState(int k, std::int32_t v) {
    SetInt32At(RaceStateEntry(k), v);
}
std::int32_t SavedGameRecord::Money() const {
    return Int32At(layout::MoneyOffset);
}
void SavedGameRecord::SetMoney(std::int32_t v) {
    SetInt32At(layout::MoneyOffset, v);
}
std::int32_t SavedGameRecord::Skill() const {
    return Int32At(layout::SkillOffset);
}
void SavedGameRecord::SetSkill(std::int32_t v) {
    SetInt32At(layout::SkillOffset, v);
}
// CarCount is a plain field, and nothing here ties it to the Cars entries or keeps the two
// consistent.
std::int32_t SavedGameRecord::CarCount() const {
    return Int32At(layout::CarCountOffset);
}
void SavedGameRecord::SetCarCount(std::int32_t v) {
    SetInt32At(layout::CarCountOffset, v);
}
std::int32_t SavedGameRecord::Cars(int k) const {
    return Int32At(CarsEntry(k));
}
void SavedGameRecord::SetCars(int k, std::int32_t v) {
    SetInt32At(CarsEntry(k), v);
}
std::int32_t SavedGameRecord::CurrentCar() const {
    return Int32At(layout::CurrentCarOffset);
}
void SavedGameRecord::SetCurrentCar(std::int32_t v) {
    SetInt32At(layout::CurrentCarOffset, v);
}
std::int32_t SavedGameRecord::Progress() const {
    return Int32At(layout::ProgressOffset);
}
void SavedGameRecord::SetProgress(std::int32_t v) {
    SetInt32At(layout::ProgressOffset, v);
}
std::int32_t SavedGameRecord::ProgressFlag() const {
    return Int32At(layout::ProgressFlagOffset);
}
void SavedGameRecord::SetProgressFlag(std::int32_t v) {
    SetInt32At(layout::ProgressFlagOffset, v);
}

// Level and Max share one path: each kind's maximum lies 12 bytes after its level, so Armor is at
// 784 and 796.
std::int32_t SavedGameRecord::Level(LevelKind kind) const {
    return Int32At(LevelOffset(kind));
}
void SavedGameRecord::SetLevel(LevelKind kind, std::int32_t v) {
    SetInt32At(LevelOffset(kind), v);
}
std::int32_t SavedGameRecord::Max(LevelKind kind) const {
    return Int32At(MaxOffset(kind));
}
void SavedGameRecord::SetMax(LevelKind kind, std::int32_t v) {
    SetInt32At(MaxOffset(kind), v);
}

} // namespace store
