#include "tests/support/fixture_writer.h"

#include <random>

namespace testing_support {

store::SavedGameRecord MakeRecord(std::uint32_t seed) {
    store::SavedGameRecord record;
    std::mt19937 random(seed);
    for (auto& byte : record.bytes())
        byte = static_cast<std::uint8_t>(random());
    record.SetPlayerName(std::string("Player\0 ", 8));
    record.SetPlayerNameTail(0);
    record.SetMoney(1000);
    record.SetSkill(1);
    record.SetCarCount(0);
    for (int k = 1; k <= store::layout::CarsCount; ++k)
        record.SetCars(k, 0);
    record.SetCurrentCar(0);
    record.SetProgress(3);
    record.SetProgressFlag(0);
    for (int k = 0; k < store::layout::RaceStateCount; ++k)
        record.SetRaceState(k, 0);
    for (auto kind :
         {store::LevelKind::Armor, store::LevelKind::Power, store::LevelKind::Offence}) {
        record.SetLevel(kind, 1);
        record.SetMax(kind, 5);
    }
    return record;
}

store::SavedGameRecord RandomRecord(std::uint32_t seed) {
    store::SavedGameRecord record;
    std::mt19937 random(seed);
    for (auto& byte : record.bytes())
        byte = static_cast<std::uint8_t>(random());
    return record;
}

std::string SavedGamesFileBytes(const std::vector<store::SavedGameRecord>& records,
                                const std::string& tail) {
    std::string bytes;
    for (const auto& record : records)
        bytes.append(reinterpret_cast<const char*>(record.bytes().data()), record.bytes().size());
    return bytes + tail;
}

std::string OpponentListBytes(int count, const std::vector<FixtureOpponent>& opponents) {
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
