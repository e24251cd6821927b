// Two copies of the program writing the same saved-game file at once, each from its
// own load: the file is always one of the results the two writes could give one after
// the other, and no write that reported success is missing from it.
#include "store/load_saved_games.h"
#include "store/saved_game_writes.h"
#include "tests/faults/child_process_posix.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace testing_support;
using store::SavedGameRecord;
using store::WriteResult;

constexpr int Trials = 200;
constexpr int Count = 6;

// Exit codes of a writer.
constexpr int Succeeded = 1;
constexpr int RefusedAsChanged = 3;
constexpr int Failed = 4;

int ExitCodeOf(const WriteResult& result) {
    return result ? Succeeded : result.fileChanged ? RefusedAsChanged : Failed;
}

// Starts both writers, lets them go at the same moment, and gives their exit codes.
std::pair<int, int> RunTogether(const std::function<WriteResult()>& first,
                                const std::function<WriteResult()>& second) {
    int go[2];
    if (::pipe(go) != 0)
        return {-1, -1};
    const auto start = [&](const std::function<WriteResult()>& write) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(go[1]);
            char ignored;
            (void)!::read(go[0], &ignored, 1); // returns once the parent closes its end
            ::_exit(ExitCodeOf(write()));
        }
        return child;
    };
    const pid_t a = start(first);
    const pid_t b = start(second);
    ::close(go[0]);
    ::close(go[1]);
    const auto codeOf = [](pid_t child) {
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    };
    return {codeOf(a), codeOf(b)};
}

class ConcurrentWritesTest : public GameFolderTest {
protected:
    // A fresh file of Count saved games, loaded; the records.
    std::vector<SavedGameRecord> Reset() {
        auto records = RandomRecords(Count, 77);
        WriteSavedGames(records);
        store::LoadSavedGames(state);
        return records;
    }

    const SavedGameRecord edited = RandomRecord(9001);
};

TEST_F(ConcurrentWritesTest, RemoveAgainstCreate) {
    constexpr int removed = 2;
    for (int trial = 0; trial < Trials; ++trial) {
        const auto records = Reset();
        const auto [remove, create] =
            RunTogether([&] { return store::RemoveSavedGame(state, removed); },
                        [&] { return store::AppendSavedGame(state, edited); });
        SCOPED_TRACE("trial " + std::to_string(trial) + ": remove " + std::to_string(remove) +
                     ", create " + std::to_string(create));
        // In either order both apply: the removed record is still the loaded one, and
        // the new record goes after whatever is last.
        ASSERT_EQ(remove, Succeeded);
        ASSERT_EQ(create, Succeeded);
        auto expected = records;
        expected.erase(expected.begin() + (removed - 1));
        expected.push_back(edited);
        ASSERT_EQ(SavedGamesOnDisk(), SavedGamesFileBytes(expected));
    }
}

TEST_F(ConcurrentWritesTest, ApplyAgainstRemove) {
    constexpr int applied = 4;
    constexpr int removed = 2;
    int refusals = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        const auto records = Reset();
        const auto [apply, remove] =
            RunTogether([&] { return store::WriteSavedGame(state, applied, edited); },
                        [&] { return store::RemoveSavedGame(state, removed); });
        SCOPED_TRACE("trial " + std::to_string(trial) + ": apply " + std::to_string(apply) +
                     ", remove " + std::to_string(remove));
        // Apply first: the removal carries the applied record over. Remove first: the
        // saved game Apply was loaded with has moved, so Apply is refused.
        ASSERT_EQ(remove, Succeeded);
        ASSERT_TRUE(apply == Succeeded || apply == RefusedAsChanged);
        auto expected = records;
        if (apply == Succeeded)
            expected[applied - 1] = edited;
        else
            ++refusals;
        expected.erase(expected.begin() + (removed - 1));
        ASSERT_EQ(SavedGamesOnDisk(), SavedGamesFileBytes(expected));
    }
    // Not asserted (it depends on scheduling), but shown: how often each order came.
    std::cout << refusals << " of " << Trials << " applies came after the removal\n";
}

} // namespace
