/*
 * Builds test fixtures on top of RawRecord. MakeRawRecord starts from the seed's random bytes and
 * overwrites the fields the editor shows with plain values. MakeRecord and RandomRecord turn a
 * RawRecord into the program's record type. The string builders lay records, or CR LF item lines,
 * end to end into the exact bytes a test writes to disk.
 */
#include "tests/support/fixture_writer.h"

namespace testing_support {

RawRecord MakeRawRecord(std::uint32_t seed) {
    RawRecord record(seed);
    // The name is built from an 8-byte string holding a NUL after "Player", because the (pointer,
    // length) constructor keeps that NUL and a plain literal would stop at it.
    record.PlayerName(std::string("Player\0 ", 8))
        .PlayerNameTail(0)
        .Money(1000)
        .Skill(1)
        .CarCount(0)
        .CurrentCar(0)
        .Progress(3)
        .ProgressFlag(0);
    // Car entries run 1 to 60 and race states 0 to 39, the only ranges RawRecord's setters accept;
    // any other k throws.
    for (int k = 1; k <= 60; ++k)
        record.Cars(k, 0);
    for (int k = 0; k < 40; ++k)
        record.RaceState(k, 0);
    for (auto kind : {store::LevelKind::Armor, store::LevelKind::Power, store::LevelKind::Offence})
        record.Levels(kind, 1, 5);
    return record;
}

store::SavedGameRecord MakeRecord(std::uint32_t seed) {
    return MakeRawRecord(seed).Record();
}

// Without the named-field overwrites, every byte stays as the seed's generator drew it.
store::SavedGameRecord RandomRecord(std::uint32_t seed) {
    return RawRecord(seed).Record();
}

std::string SavedGamesFileBytes(const std::vector<store::SavedGameRecord>& records,
                                const std::string& tail) {
    std::string bytes;
    // Records go end to end with no header or separator, and `tail` follows the last one, so a
    // test can make a file whose length is not a multiple of the record size.
    for (const auto& record : records)
        bytes.append(reinterpret_cast<const char*>(record.bytes().data()), record.bytes().size());
    return bytes + tail;
}

std::string OpponentListBytes(int count, const std::vector<FixtureOpponent>& opponents) {
    // `count` is written as given, not taken from opponents.size(), so a test can write a count
    // that disagrees with the blocks; OpponentListBytes(3, {}) gives just "3\r\n".
    std::string text = std::to_string(count) + "\r\n";
    for (const auto& opponent : opponents) {
        text += "// Opponent " + std::to_string(opponent.index) + "\r\n";
        text += "Strengths,weaknesses\r\n"; // two items on one line
        text += opponent.name + "\r\n";
        text += "4\r\n5\r\n6\r\n7\r\n";
        text += opponent.fileName + "\r\n";
    }
    return text;
}

std::string NumberedOpponentList(int count) {
    std::vector<FixtureOpponent> opponents;
    for (int i = 0; i < count; ++i)
        opponents.push_back(
            {i, "Opponent" + std::to_string(i), "opp" + std::to_string(i) + ".txt"});
    return OpponentListBytes(count, opponents);
}

} // namespace testing_support
