#pragma once
// Our own writer of game files for tests: saved-game records with chosen fields
// and opponent lists built from items. Nothing here comes from the game. Records are
// written at literal offsets (tests/support/raw_record.h), never through the
// program's own setters.

#include "store/saved_game_record.h"
#include "tests/support/raw_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A record with plain values in the fields the editor shows (name "Player", money
// 1000, skill 1, mission 1, no cars, every level 1 of 5, every race state 0); every
// other byte is drawn from `seed`, so that carried-through bytes are easy to check.
RawRecord MakeRawRecord(std::uint32_t seed = 0);
store::SavedGameRecord MakeRecord(std::uint32_t seed = 0);

// A record with every byte random (NUL and 0x80 to 0xFF included).
store::SavedGameRecord RandomRecord(std::uint32_t seed);

// The bytes of a saved-game file holding these records, followed by `tail` bytes.
std::string SavedGamesFileBytes(const std::vector<store::SavedGameRecord>& records,
                                const std::string& tail = "");

// An opponent list in the game's item format: the count, then one block per
// opponent (marker item, two items, the name, four items, the file name), each
// item on its own line with CR LF.
struct FixtureOpponent {
    int index;
    std::string name;
    std::string fileName; // e.g. "mach.txt"
};
std::string OpponentListBytes(int count, const std::vector<FixtureOpponent>& opponents);

// `count` opponents named Opponent0, Opponent1, ... in index order.
std::string NumberedOpponentList(int count);

} // namespace testing_support
