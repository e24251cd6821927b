// A saved-game file that another program holds open without sharing it (the game may,
// while it runs): the load says that it cannot be read and why, in the system's words,
// not that it holds no saved game, and writes nothing; once the other program lets go,
// the load reads it.
#include "platform/status.h"
#include "store/load_saved_games.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <windows.h>

namespace {

// The helper program beside this test program, holding `file` while it lives.
class HeldByAnotherProgram {
public:
    explicit HeldByAnotherProgram(const std::string& file) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE theirInput = nullptr;
        HANDLE theirOutput = nullptr;
        if (!::CreatePipe(&theirInput, &input_, &inherited, 0))
            return;
        if (!::CreatePipe(&output_, &theirOutput, &inherited, 0)) {
            ::CloseHandle(theirInput);
            return;
        }
        ::SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdInput = theirInput;
        start.hStdOutput = theirOutput;
        start.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        std::string command = "\"" + HelperPath() + "\" \"" + file + "\"";
        PROCESS_INFORMATION process{};
        const BOOL started = ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                                              nullptr, nullptr, &start, &process);
        ::CloseHandle(theirInput);
        ::CloseHandle(theirOutput);
        if (!started)
            return;
        process_ = process.hProcess;
        ::CloseHandle(process.hThread);
        // Its word that it holds the file; the pipe ends early when it could not.
        std::string said;
        char buffer[4];
        DWORD got = 0;
        while (said.size() < 4 && ::ReadFile(output_, buffer, sizeof buffer, &got, nullptr) &&
               got > 0)
            said.append(buffer, got);
        holds_ = said == "held";
    }
    ~HeldByAnotherProgram() {
        LetGo();
        if (output_ != nullptr)
            ::CloseHandle(output_);
    }

    bool Holds() const { return holds_; }

    // Ends its input, so that it closes the file and ends; waits for it a little.
    void LetGo() {
        if (input_ != nullptr)
            ::CloseHandle(input_);
        input_ = nullptr;
        if (process_ != nullptr) {
            ::WaitForSingleObject(process_, 10000);
            ::CloseHandle(process_);
        }
        process_ = nullptr;
    }

private:
    static std::string HelperPath() {
        char self[MAX_PATH] = "";
        const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
        const std::string path(self, length);
        return path.substr(0, path.find_last_of("\\/") + 1) + "store_hold_file.exe";
    }

    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    HANDLE process_ = nullptr;
    bool holds_ = false;
};

std::set<std::string> NamesIn(const std::filesystem::path& path) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.insert(entry.path().filename().string());
    return names;
}

class HeldSavedGamesTest : public testing_support::GameFolderTest {};

TEST_F(HeldSavedGamesTest, AreReportedAsBusyWithTheSystemsReasonAndNothingIsWritten) {
    const std::string bytes = WriteSavedGames(RandomRecords(5));
    folder.Write(testing_support::BackupPath, "an earlier backup");
    const std::set<std::string> names = NamesIn(folder.Path("data"));
    HeldByAnotherProgram holder(folder.Path(testing_support::SavedGamesPath).string());
    ASSERT_TRUE(holder.Holds());

    store::LoadSavedGames(state);
    EXPECT_EQ(state.SavedGamesFileRead.Kind(), platform::FailureKind::Busy);
    ::SetLastError(ERROR_SHARING_VIOLATION);
    EXPECT_EQ(state.SavedGamesFileRead.Reason(), platform::SystemFailure().Reason());
    EXPECT_EQ(state.SavedGameCount, 0);

    holder.LetGo();
    EXPECT_EQ(folder.Read(testing_support::BackupPath), "an earlier backup");
    EXPECT_EQ(NamesIn(folder.Path("data")), names);
    EXPECT_EQ(SavedGamesOnDisk(), bytes);
    store::LoadSavedGames(state);
    EXPECT_TRUE(state.SavedGamesFileRead.Ok());
    EXPECT_EQ(state.SavedGameCount, 5);
    EXPECT_EQ(folder.Read(testing_support::BackupPath), bytes);
}

} // namespace
