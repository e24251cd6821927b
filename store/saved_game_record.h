#pragma once
// One saved game as it lies in data\savedgames.ars: 808 bytes, held as they are.
// Only the fields below are interpreted; every other byte travels unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace store {

namespace layout {
constexpr std::size_t RecordSize = 808;
constexpr std::size_t PlayerNameOffset = 4;
constexpr std::size_t PlayerNameLength = 8;
constexpr std::size_t PlayerNameTailOffset = 12;
constexpr std::size_t ListTextAOffset = 50;
constexpr std::size_t ListTextALength = 8;
constexpr std::size_t ListTextBOffset = 82;
constexpr std::size_t ListTextBLength = 12;
constexpr std::size_t RaceStateOffset = 116;
constexpr int RaceStateCount = 40; // entries 0 to 39
constexpr std::size_t MoneyOffset = 516;
constexpr std::size_t SkillOffset = 520;
constexpr std::size_t CarCountOffset = 528;
constexpr std::size_t CarsOffset = 532;
constexpr int CarsCount = 60; // entries 1 to 60
constexpr std::size_t CurrentCarOffset = 772;
constexpr std::size_t ProgressOffset = 776;
constexpr std::size_t ProgressFlagOffset = 780;
constexpr std::size_t ArmorLevelOffset = 784;
constexpr std::size_t PowerLevelOffset = 788;
constexpr std::size_t OffenceLevelOffset = 792;
constexpr std::size_t ArmorMaxOffset = 796;
constexpr std::size_t PowerMaxOffset = 800;
constexpr std::size_t OffenceMaxOffset = 804;
} // namespace layout

// The three level/maximum pairs, so that the three panels can share one code path.
enum class LevelKind { Armor, Power, Offence };

class SavedGameRecord {
public:
    using Bytes = std::array<std::uint8_t, layout::RecordSize>;

    // An empty record: 808 zero bytes (all numbers 0, all text characters NUL).
    SavedGameRecord() { bytes_.fill(0); }
    explicit SavedGameRecord(const Bytes& bytes) : bytes_(bytes) {}

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    // Text fields: exactly n single-byte characters, NUL included. Setting one
    // assigns a fixed-width text: left-aligned, padded with blanks, cut after n.
    std::string PlayerName() const;
    void SetPlayerName(const std::string& text);
    std::string ListTextA() const;
    std::string ListTextB() const;

    std::int16_t PlayerNameTail() const;
    void SetPlayerNameTail(std::int16_t value);

    std::int32_t RaceState(int k) const; // k from 0 to 39
    void SetRaceState(int k, std::int32_t value);
    std::int32_t Money() const;
    void SetMoney(std::int32_t value);
    std::int32_t Skill() const;
    void SetSkill(std::int32_t value);
    std::int32_t CarCount() const;
    void SetCarCount(std::int32_t value);
    std::int32_t Cars(int k) const; // k from 1 to 60
    void SetCars(int k, std::int32_t value);
    std::int32_t CurrentCar() const;
    void SetCurrentCar(std::int32_t value);
    std::int32_t Progress() const;
    void SetProgress(std::int32_t value);
    std::int32_t ProgressFlag() const;
    void SetProgressFlag(std::int32_t value);

    std::int32_t ArmorLevel() const { return Level(LevelKind::Armor); }
    std::int32_t PowerLevel() const { return Level(LevelKind::Power); }
    std::int32_t OffenceLevel() const { return Level(LevelKind::Offence); }
    std::int32_t ArmorMax() const { return Max(LevelKind::Armor); }
    std::int32_t PowerMax() const { return Max(LevelKind::Power); }
    std::int32_t OffenceMax() const { return Max(LevelKind::Offence); }
    void SetArmorLevel(std::int32_t v) { SetLevel(LevelKind::Armor, v); }
    void SetPowerLevel(std::int32_t v) { SetLevel(LevelKind::Power, v); }
    void SetOffenceLevel(std::int32_t v) { SetLevel(LevelKind::Offence, v); }
    void SetArmorMax(std::int32_t v) { SetMax(LevelKind::Armor, v); }
    void SetPowerMax(std::int32_t v) { SetMax(LevelKind::Power, v); }
    void SetOffenceMax(std::int32_t v) { SetMax(LevelKind::Offence, v); }

    std::int32_t Level(LevelKind kind) const;
    void SetLevel(LevelKind kind, std::int32_t value);
    std::int32_t Max(LevelKind kind) const;
    void SetMax(LevelKind kind, std::int32_t value);

    bool operator==(const SavedGameRecord& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const SavedGameRecord& other) const { return bytes_ != other.bytes_; }

private:
    std::int32_t Int32At(std::size_t offset) const;
    void SetInt32At(std::size_t offset, std::int32_t value);
    std::string TextAt(std::size_t offset, std::size_t length) const;

    Bytes bytes_;
};

} // namespace store
