// A read-only backup on POSIX. Root may write any file, so the load runs in a child
// process that has given up root first.
#include "store/load_saved_games.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

class ReadOnlyBackupTest : public testing_support::GameFolderTest {};

TEST_F(ReadOnlyBackupTest, IsLeftAsItWasAndTheLoadStillReadsTheSavedGames) {
    const auto records = RandomRecords(3);
    WriteSavedGames(records);
    folder.Write(testing_support::BackupPath, "kept as it was");
    const std::string saved = folder.Path(testing_support::SavedGamesPath).string();
    const std::string backup = folder.Path(testing_support::BackupPath).string();
    ASSERT_EQ(::chmod(backup.c_str(), 0444), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(saved.c_str(), Nobody, Nobody), 0);
        ASSERT_EQ(::chown(backup.c_str(), Nobody, Nobody), 0);
    }

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(2);
        store::LoadSavedGames(state);
        ::_exit(state.SavedGameCount == 3 && state.SavedGames[3] == records[2] ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folder.Read(testing_support::BackupPath), "kept as it was");
}

} // namespace
