#pragma once
// A test with a game folder of its own and a fresh shared state pointing at it.

#include "store/modStructure.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

inline const char* const SavedGamesPath = "data/savedgames.ars";
inline const char* const BackupPath = "data/savedgames.old";
inline const char* const OpponentPath = "data/Opponent.txt";

class GameFolderTest : public ::testing::Test {
protected:
    GameFolderTest() {
        state.GamePath = folder.GamePath();
        state.SavedGamesFile = state.GamePath + "data\\savedgames.ars";
        state.OpponentFile = state.GamePath + "data\\Opponent.txt";
    }

    // Records seeded seed, seed + 1, ...: every byte value turns up somewhere.
    static std::vector<store::SavedGameRecord> RandomRecords(int count, std::uint32_t seed = 1) {
        std::vector<store::SavedGameRecord> records;
        for (int i = 0; i < count; ++i)
            records.push_back(RandomRecord(seed + static_cast<std::uint32_t>(i)));
        return records;
    }

    std::string WriteSavedGames(const std::vector<store::SavedGameRecord>& records,
                                const std::string& tail = "") {
        const std::string bytes = SavedGamesFileBytes(records, tail);
        folder.Write(SavedGamesPath, bytes);
        return bytes;
    }

    std::string SavedGamesOnDisk() const { return folder.Read(SavedGamesPath); }

    TempFolder folder;
    store::modStructure state;
};

} // namespace testing_support
