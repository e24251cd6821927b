#include "store/load_saved_games.h"
#include "store/saved_game_list.h"
#include "tests/support/failing_file_services.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

namespace {

using store::SavedGameRecord;
using testing_support::BackupPath;
using testing_support::OpponentPath;
using testing_support::SavedGamesPath;
constexpr std::size_t RecordSize = store::layout::RecordSize;

class LoadSavedGamesTest : public testing_support::GameFolderTest {
protected:
    LoadSavedGamesTest() {
        state.SavedGamesFile.clear();
        state.OpponentFile.clear();
    }

    // Every element of SavedGames past the loaded records is empty, and the list has
    // one entry per loaded record plus entry 0.
    void ExpectLoaded(const std::vector<SavedGameRecord>& records) {
        ASSERT_EQ(state.SavedGames.size(), 256u);
        EXPECT_EQ(state.SavedGameCount, static_cast<int>(records.size()));
        for (std::size_t n = 0; n < state.SavedGames.size(); ++n) {
            const SavedGameRecord expected =
                n >= 1 && n <= records.size() ? records[n - 1] : SavedGameRecord();
            ASSERT_EQ(state.SavedGames[n], expected) << "element " << n;
        }
        ASSERT_EQ(state.SavedGameList.size(), records.size() + 1);
        EXPECT_EQ(state.SavedGameList[0].Text(), std::string(72, ' '));
        for (std::size_t n = 1; n <= records.size(); ++n)
            EXPECT_EQ(state.SavedGameList[n].Text(),
                      store::BuildSavedGameListEntry(records[n - 1]).Text());
    }
};

TEST_F(LoadSavedGamesTest, LoadsTheWholeRecordsUpTo254) {
    struct Case {
        int records;
        std::size_t tail;
        int loaded;
    };
    const Case cases[] = {{0, 0, 0},     {0, 807, 0},   {3, 0, 3},     {3, 100, 3},   {0, 1, 0},
                          {254, 0, 254}, {255, 0, 254}, {300, 0, 254}, {254, 5, 254}, {1, 807, 1}};
    folder.Write(OpponentPath, testing_support::NumberedOpponentList(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records, tail " + std::to_string(c.tail));
        const auto records = RandomRecords(c.records, static_cast<std::uint32_t>(100 + c.records));
        const std::string bytes = WriteSavedGames(records, std::string(c.tail, '\xA5'));
        std::filesystem::remove(folder.Path(BackupPath)); // a good one would be kept
        store::LoadSavedGames(state);
        ExpectLoaded({records.begin(), records.begin() + c.loaded});
        // The file is left as it was, and its backup is a byte copy of it.
        EXPECT_EQ(SavedGamesOnDisk(), bytes);
        EXPECT_EQ(folder.Read(BackupPath), bytes);
        EXPECT_EQ(state.LastOpponent, 2);
        EXPECT_EQ(state.Opponents.at(2).Name, "Opponent2");
    }
}

TEST_F(LoadSavedGamesTest, SetsThePathsInTheGamesOwnForm) {
    folder.Write(SavedGamesPath, "");
    store::LoadSavedGames(state);
    EXPECT_EQ(state.SavedGamesFile, state.GamePath + "data\\savedgames.ars");
    EXPECT_EQ(state.OpponentFile, state.GamePath + "data\\Opponent.txt");
}

TEST_F(LoadSavedGamesTest, AMissingFileIsCreatedEmptyAndTheBackupKept) {
    folder.Write(BackupPath, "the backup of an earlier load");
    folder.Write(OpponentPath, testing_support::NumberedOpponentList(2));
    store::LoadSavedGames(state);
    ExpectLoaded({});
    ASSERT_TRUE(folder.Exists(SavedGamesPath));
    EXPECT_EQ(SavedGamesOnDisk(), "");
    EXPECT_EQ(folder.Read(BackupPath), "the backup of an earlier load");
    EXPECT_EQ(state.LastOpponent, 1);
}

TEST_F(LoadSavedGamesTest, AMissingDataFolderLoadsNothingAndCreatesNothing) {
    store::LoadSavedGames(state);
    ExpectLoaded({});
    EXPECT_EQ(state.OpponentFile, state.GamePath + "data\\Opponent.txt");
    EXPECT_FALSE(folder.Exists("data"));
    EXPECT_EQ(state.LastOpponent, 0);
    EXPECT_TRUE(state.Opponents.empty());
}

TEST_F(LoadSavedGamesTest, ABackupThatCannotBeReplacedIsLeftAlone) {
    const auto records = RandomRecords(3);
    WriteSavedGames(records);
    std::filesystem::create_directories(folder.Path("data/savedgames.old/inside"));
    store::LoadSavedGames(state);
    ExpectLoaded(records);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("data/savedgames.old/inside")));
}

TEST_F(LoadSavedGamesTest, ASecondLoadLeavesNothingOfTheFirst) {
    folder.Write(OpponentPath, testing_support::NumberedOpponentList(5));
    WriteSavedGames(RandomRecords(5, 1));
    store::LoadSavedGames(state);
    ASSERT_EQ(state.SavedGameCount, 5);

    state.CurrentGame = testing_support::RandomRecord(9);
    state.CurrentGameNumber = 4;
    state.SelectedSlot = 2;
    state.PlayerCar = 3;
    const auto fewer = RandomRecords(2, 50);
    const std::string bytes = WriteSavedGames(fewer);
    folder.Write(OpponentPath, testing_support::OpponentListBytes(2, {{1, "Only", "only.txt"}}));
    store::LoadSavedGames(state);
    ExpectLoaded(fewer);
    EXPECT_EQ(folder.Read(BackupPath), bytes);
    EXPECT_EQ(state.LastOpponent, 1);
    EXPECT_EQ(state.Opponents, (std::vector<store::OpponentRow>{{}, {"Only", "only"}}));
    // What the window holds is not the loader's.
    EXPECT_EQ(state.CurrentGame, testing_support::RandomRecord(9));
    EXPECT_EQ(state.CurrentGameNumber, 4);
    EXPECT_EQ(state.SelectedSlot, 2);
    EXPECT_EQ(state.PlayerCar, 3);

    // A file grown by one record shows one more saved game.
    auto more = fewer;
    more.push_back(testing_support::RandomRecord(77));
    WriteSavedGames(more);
    store::LoadSavedGames(state);
    ExpectLoaded(more);
}

TEST_F(LoadSavedGamesTest, FindsAnInstallationWrittenInCapitals) {
    const auto records = RandomRecords(2);
    const std::string bytes = testing_support::SavedGamesFileBytes(records);
    folder.Write("DATA/SAVEDGAMES.ARS", bytes);
    folder.Write("DATA/OPPONENT.TXT", testing_support::NumberedOpponentList(4));
    store::LoadSavedGames(state);
    ExpectLoaded(records);
    EXPECT_EQ(state.LastOpponent, 3);
    // The backup is made inside the folder that was found.
    EXPECT_EQ(folder.Read("DATA/savedgames.old"), bytes);
}

// The game crashed while saving, say: the file holds no whole saved game. The backup
// that holds saved games is all the player has left, and the load keeps it; a backup
// without a whole saved game is no better than the file, and follows it.
TEST_F(LoadSavedGamesTest, AFileWithoutAWholeSavedGameNeverReplacesABackupThatHoldsOne) {
    const std::string good = testing_support::SavedGamesFileBytes(RandomRecords(2, 30));
    struct Case {
        std::string file;
        std::string backup;
        bool backupKept;
    };
    const Case cases[] = {
        {"", good, true},
        {std::string(RecordSize - 1, '\x11'), good, true},
        {std::string(RecordSize - 1, '\x11'), good.substr(0, RecordSize), true},
        {"", std::string(RecordSize - 1, '\x22'), false},
        {std::string(10, '\x11'), std::string(RecordSize - 1, '\x22'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.file.size()) + " bytes over a backup of " +
                     std::to_string(c.backup.size()));
        folder.Write(SavedGamesPath, c.file);
        folder.Write(BackupPath, c.backup);
        store::LoadSavedGames(state);
        EXPECT_TRUE(state.SavedGamesFileRead.Ok());
        EXPECT_EQ(state.SavedGameCount, 0);
        EXPECT_EQ(SavedGamesOnDisk(), c.file);
        EXPECT_EQ(folder.Read(BackupPath), c.backupKept ? c.backup : c.file);
    }
}

// Most of a load's time went into writing the same backup again. A backup that already
// holds the file's bytes is only read; one that differs anywhere is written anew.
TEST_F(LoadSavedGamesTest, ABackupThatHoldsTheSameBytesIsNotWrittenAgain) {
    struct Case {
        const char* what;
        int records;
        std::size_t changedAt; // in the backup; npos: unchanged
    };
    const std::size_t unchanged = std::string::npos;
    const Case cases[] = {
        {"3 saved games", 3, unchanged},
        {"300 saved games, more than are shown", 300, unchanged},
        {"the last byte of 3 differs", 3, 3 * RecordSize - 1},
        {"record 200 differs", 254, 199 * RecordSize + 17},
        {"a byte past the shown records differs", 300, 260 * RecordSize},
        {"the backup is one byte longer", 3, 3 * RecordSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = WriteSavedGames(RandomRecords(c.records, 7));
        folder.Write(BackupPath, "");
        store::LoadSavedGames(state);
        ASSERT_EQ(folder.Read(BackupPath), bytes);
        if (c.changedAt != unchanged) {
            std::string changed = bytes;
            if (c.changedAt < changed.size())
                changed[c.changedAt] = static_cast<char>(changed[c.changedAt] ^ 0x40);
            else
                changed += '\x01';
            folder.Write(BackupPath, changed);
        }

        testing_support::FailingFileServices counting(platform::SystemFileServices());
        store::LoadSavedGames(state, counting);
        EXPECT_EQ(counting.BytesWritten() == 0, c.changedAt == unchanged);
        EXPECT_EQ(folder.Read(BackupPath), bytes);
        EXPECT_EQ(state.SavedGameCount, std::min(c.records, 254));
    }
}

} // namespace
