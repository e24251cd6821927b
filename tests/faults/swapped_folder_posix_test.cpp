// The data folder swapped for a link by another user who may write the game folder:
// nothing of ours is written into the folder the link names, whether the swap comes
// between the load and a write, in the middle of a write, or before the load.
#include "store/load_saved_games.h"
#include "store/saved_game_writes.h"
#include "tests/support/failing_file_services.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

std::set<std::string> NamesIn(const fs::path& path) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path))
        names.insert(entry.path().filename().string());
    return names;
}

class SwappedDataFolderTest : public GameFolderTest {
protected:
    SwappedDataFolderTest() {
        records = RandomRecords(4);
        WriteSavedGames(records);
        folder.Write(OpponentPath, NumberedOpponentList(3));
        // The folder the link will name: a copy of the game's data, as an attacker
        // would stage it, and a file of the player's.
        elsewhere.Write("savedgames.ars", SavedGamesFileBytes(records));
        elsewhere.Write("Opponent.txt", NumberedOpponentList(3));
        elsewhere.Write("id_private", "the player's own file\n");
        before = NamesIn(elsewhere.path());
    }

    // The data folder moves aside, and a link to `elsewhere` takes its name.
    void Swap() const {
        fs::rename(folder.Path("data"), folder.Path("moved"));
        fs::create_directory_symlink(elsewhere.path(), folder.Path("data"));
    }

    void ExpectElsewhereUntouched() const {
        EXPECT_EQ(NamesIn(elsewhere.path()), before);
        EXPECT_EQ(elsewhere.Read("savedgames.ars"), SavedGamesFileBytes(records));
        EXPECT_EQ(elsewhere.Read("id_private"), "the player's own file\n");
    }

    std::vector<store::SavedGameRecord> records;
    TempFolder elsewhere;
    std::set<std::string> before;
};

TEST_F(SwappedDataFolderTest, BetweenTheLoadAndAWriteTheWriteIsRefusedAndWritesNothing) {
    store::LoadSavedGames(state);
    ASSERT_EQ(state.SavedGameCount, 4);
    Swap();
    const std::set<std::string> loaded = NamesIn(folder.Path("moved"));

    const store::WriteResult writes[] = {
        store::RemoveSavedGame(state, 2),
        store::AppendSavedGame(state, RandomRecord(99)),
        store::WriteSavedGame(state, 1, RandomRecord(99)),
    };
    for (const store::WriteResult& write : writes) {
        EXPECT_FALSE(write);
        EXPECT_NE(write.status.Reason().find("replaced"), std::string::npos)
            << write.status.Reason();
    }
    EXPECT_EQ(folder.Read("moved/savedgames.ars"), SavedGamesFileBytes(records));
    EXPECT_EQ(NamesIn(folder.Path("moved")), loaded);
    ExpectElsewhereUntouched();
}

// The folder is found at its path before the write's first step; a swap after that,
// here just before the new file is made, changes nothing: the removal ends in the
// folder it began in, the one loaded.
TEST_F(SwappedDataFolderTest, InTheMiddleOfARemovalTheRemovalEndsInTheFolderItBeganIn) {
    store::LoadSavedGames(state);
    ASSERT_EQ(state.SavedGameCount, 4);
    FailingFileServices files(platform::SystemFileServices());
    files.BeforeNextCreate([this] { Swap(); });

    const store::WriteResult removed = store::RemoveSavedGame(state, 2, files);
    EXPECT_TRUE(removed) << removed.status.Reason();
    EXPECT_EQ(folder.Read("moved/savedgames.ars"),
              SavedGamesFileBytes({records[0], records[2], records[3]}));
    EXPECT_EQ(NamesIn(folder.Path("moved")),
              (std::set<std::string>{"savedgames.ars", "savedgames.old", "Opponent.txt"}));
    ExpectElsewhereUntouched();
}

TEST_F(SwappedDataFolderTest, BeforeTheLoadItIsReadThroughButNothingIsWritten) {
    for (bool savedGamesThere : {true, false}) {
        SCOPED_TRACE(savedGamesThere ? "the file there" : "no file there");
        if (!savedGamesThere) {
            fs::remove(elsewhere.Path("savedgames.ars"));
            before = NamesIn(elsewhere.path());
        } else {
            Swap();
        }
        store::LoadSavedGames(state);
        EXPECT_EQ(state.SavedGameCount, savedGamesThere ? 4 : 0);
        const store::WriteResult removed = store::RemoveSavedGame(state, 1);
        if (savedGamesThere) {
            EXPECT_FALSE(removed);
            EXPECT_NE(removed.status.Reason().find("symbolic link"), std::string::npos)
                << removed.status.Reason();
            EXPECT_EQ(elsewhere.Read("savedgames.ars"), SavedGamesFileBytes(records));
        }
        EXPECT_EQ(NamesIn(elsewhere.path()), before);
        EXPECT_EQ(elsewhere.Read("id_private"), "the player's own file\n");
    }
}

} // namespace
