#pragma once
// What every fault test of the saved-game writes shares: a loaded game folder, the
// three write paths (Apply, Create, Remove) with the file each should leave when it
// succeeds, and the check that a write leaves either that file or the old one.

#include "store/load_saved_games.h"
#include "store/saved_game_writes.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

struct WritePath {
    std::string name;
    std::function<store::WriteResult(const store::modStructure&, platform::FileServices&)> run;
    // The saved-game file after the write succeeded, from the file before it.
    std::function<std::string(const std::string&)> expected;
};

constexpr int RecordsOnDisk = 5;
constexpr int WrittenNumber = 2; // the record Apply writes and Remove removes

inline std::vector<WritePath> WritePaths(const store::SavedGameRecord& edited) {
    constexpr std::size_t size = store::layout::RecordSize;
    const std::string editedBytes = SavedGamesFileBytes({edited});
    return {
        {"Apply",
         [edited](const store::modStructure& state, platform::FileServices& files) {
             return store::WriteSavedGame(state, WrittenNumber, edited, files);
         },
         [editedBytes](const std::string& before) {
             return std::string(before).replace((WrittenNumber - 1) * size, size, editedBytes);
         }},
        {"Create",
         [edited](const store::modStructure& state, platform::FileServices& files) {
             return store::AppendSavedGame(state, edited, files);
         },
         [editedBytes](const std::string& before) {
             return before.substr(0, before.size() / size * size) + editedBytes;
         }},
        {"Remove",
         [](const store::modStructure& state, platform::FileServices& files) {
             return store::RemoveSavedGame(state, WrittenNumber, files);
         },
         [](const std::string& before) {
             const std::string whole = before.substr(0, before.size() / size * size);
             return std::string(whole).erase((WrittenNumber - 1) * size, size);
         }},
    };
}

// Equal bytes; otherwise where the first difference lies, not the bytes themselves.
inline ::testing::AssertionResult SameBytes(const std::string& actual,
                                            const std::string& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure()
           << actual.size() << " bytes where " << expected.size() << " were expected, first "
           << "difference at byte " << at << " (record " << at / store::layout::RecordSize + 1
           << ")";
}

class WriteFaultTest : public GameFolderTest {
protected:
    // A loaded folder of RecordsOnDisk saved games and a short tail; its bytes.
    std::string LoadGameFolder() {
        WriteSavedGames(RandomRecords(RecordsOnDisk), std::string(100, 't'));
        folder.Write(OpponentPath, NumberedOpponentList(3));
        store::LoadSavedGames(state);
        return SavedGamesOnDisk();
    }

    std::set<std::string> NamesIn(const std::string& relative) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path(relative)))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The write either reached the disk whole or left every byte as it was; the
    // backup and the folder's files are never touched (the lock file aside, which
    // the write may have made).
    void ExpectWholeOrNothing(bool reported, const WritePath& path, const std::string& before,
                              const std::string& folderName = "data") {
        const std::string after = folder.Read(folderName + "/savedgames.ars");
        EXPECT_TRUE(SameBytes(after, reported ? path.expected(before) : before))
            << (reported ? "reported written" : "reported failed");
        EXPECT_TRUE(SameBytes(folder.Read(folderName + "/savedgames.old"), before));
        std::set<std::string> names = NamesIn(folderName);
        names.erase("savedgames.ars.lock");
        EXPECT_EQ(names,
                  (std::set<std::string>{"Opponent.txt", "savedgames.ars", "savedgames.old"}));
    }

    const store::SavedGameRecord edited = RandomRecord(777);
};

} // namespace testing_support
