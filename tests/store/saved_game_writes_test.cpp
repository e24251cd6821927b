#include "platform/text.h"
#include "store/load_saved_games.h"
#include "store/saved_game_writes.h"
#include "tests/support/failing_file_services.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>

namespace {

using store::SavedGameRecord;
using testing_support::FailingFileServices;
using testing_support::SavedGamesFileBytes;
constexpr std::size_t RecordSize = store::layout::RecordSize;

// Disks that fill up after each of `budgets` bytes, then one whose flush fails and
// one whose close fails.
std::vector<std::pair<std::string, FailingFileServices>>
DiskFaults(std::initializer_list<std::uint64_t> budgets) {
    std::vector<std::pair<std::string, FailingFileServices>> faults;
    for (std::uint64_t budget : budgets)
        faults.emplace_back("full after " + std::to_string(budget) + " bytes",
                            FailingFileServices(platform::SystemFileServices(), budget));
    faults.emplace_back("flush fails", FailingFileServices(platform::SystemFileServices()));
    faults.back().second.FailFlush();
    faults.emplace_back("close fails", FailingFileServices(platform::SystemFileServices()));
    faults.back().second.FailClose();
    return faults;
}

class SavedGameWritesTest : public testing_support::GameFolderTest {
protected:
    // Writes the file and loads it, as the window has it before any write.
    std::string LoadFile(const std::vector<SavedGameRecord>& records,
                         const std::string& tail = "") {
        WriteSavedGames(records, tail);
        store::LoadSavedGames(state);
        return SavedGamesOnDisk();
    }

    std::set<std::string> DataFolderNames() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("data")))
            names.insert(entry.path().filename().string());
        return names;
    }

    const SavedGameRecord edited = testing_support::RandomRecord(4242);
};

TEST_F(SavedGameWritesTest, WriteChangesOnlyTheRecordInPlace) {
    const auto records = RandomRecords(5);
    const std::string original = LoadFile(records, std::string(100, 't'));
    ASSERT_TRUE(store::WriteSavedGame(state, 3, edited));
    std::string expected = original;
    expected.replace(2 * RecordSize, RecordSize, SavedGamesFileBytes({edited}));
    EXPECT_EQ(SavedGamesOnDisk(), expected);

    // Numbers that name no loaded saved game write nothing.
    for (int number : {0, -1, 6, 255}) {
        EXPECT_FALSE(store::WriteSavedGame(state, number, edited)) << number;
        EXPECT_EQ(SavedGamesOnDisk(), expected);
    }
}

TEST_F(SavedGameWritesTest, AppendAddsARecordOverAShortTail) {
    for (std::size_t tail : {0u, 100u, 807u}) {
        const auto records = RandomRecords(3, 10);
        LoadFile(records, std::string(tail, 't'));
        ASSERT_TRUE(store::AppendSavedGame(state, edited));
        auto expected = records;
        expected.push_back(edited);
        EXPECT_EQ(SavedGamesOnDisk(), SavedGamesFileBytes(expected)) << "tail " << tail;
    }
    LoadFile({});
    ASSERT_TRUE(store::AppendSavedGame(state, edited));
    EXPECT_EQ(SavedGamesOnDisk(), SavedGamesFileBytes({edited}));
}

TEST_F(SavedGameWritesTest, AppendStopsAt254SavedGames) {
    for (int count : {254, 300}) {
        const std::string original = LoadFile(RandomRecords(count));
        EXPECT_FALSE(store::AppendSavedGame(state, edited)) << count;
        EXPECT_EQ(SavedGamesOnDisk(), original);
    }
    auto records = RandomRecords(253);
    LoadFile(records);
    ASSERT_TRUE(store::AppendSavedGame(state, edited));
    store::LoadSavedGames(state);
    EXPECT_EQ(state.SavedGameCount, 254);
    EXPECT_EQ(state.SavedGames[254], edited);
}

TEST_F(SavedGameWritesTest, RemoveRewritesTheFileWithoutTheRecord) {
    const auto records = RandomRecords(4);
    for (int number = 1; number <= 4; ++number) {
        LoadFile(records, std::string(100, 't'));
        ASSERT_TRUE(store::RemoveSavedGame(state, number));
        auto expected = records;
        expected.erase(expected.begin() + (number - 1));
        EXPECT_EQ(SavedGamesOnDisk(), SavedGamesFileBytes(expected)) << "removed " << number;
        // Nothing left beside them but, where the platform locks beside the file, its
        // lock file.
        std::set<std::string> names = DataFolderNames();
        names.erase("savedgames.ars.lock");
        EXPECT_EQ(names, (std::set<std::string>{"savedgames.ars", "savedgames.old"}));
    }
}

// Each write finds the file of an installation written in capitals under its own name
// and leaves it the one file of that name.
TEST_F(SavedGameWritesTest, AnInstallationWrittenInCapitalsKeepsItsOneFile) {
    auto expected = RandomRecords(4);
    folder.Write("DATA/SAVEDGAMES.ARS", SavedGamesFileBytes(expected));
    const std::pair<const char*, std::function<store::WriteResult()>> writes[] = {
        {"Apply", [&] { return store::WriteSavedGame(state, 1, edited); }},
        {"Create", [&] { return store::AppendSavedGame(state, edited); }},
        {"Remove", [&] { return store::RemoveSavedGame(state, 2); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        store::LoadSavedGames(state);
        const store::WriteResult written = write();
        ASSERT_TRUE(written) << written.status.Reason();
    }
    expected[0] = edited;
    expected.push_back(edited);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(folder.Read("DATA/SAVEDGAMES.ARS"), SavedGamesFileBytes(expected));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path("DATA")))
        files += platform::SameNameIgnoringCase(entry.path().filename().string(), "savedgames.ars");
    EXPECT_EQ(files, 1);
}

TEST_F(SavedGameWritesTest, RemoveRefusesTheLastSavedGameAndUnknownNumbers) {
    const std::string single = LoadFile(RandomRecords(1));
    EXPECT_FALSE(store::RemoveSavedGame(state, 1));
    EXPECT_EQ(SavedGamesOnDisk(), single);
    const std::string three = LoadFile(RandomRecords(3));
    for (int number : {0, 4, -2}) {
        EXPECT_FALSE(store::RemoveSavedGame(state, number));
        EXPECT_EQ(SavedGamesOnDisk(), three);
    }
}

TEST_F(SavedGameWritesTest, RemoveCarriesOverTheRecordsPastThe254th) {
    const auto records = RandomRecords(300);
    LoadFile(records, std::string(50, 't'));
    ASSERT_EQ(state.SavedGameCount, 254);
    ASSERT_TRUE(store::RemoveSavedGame(state, 10));
    auto expected = records;
    expected.erase(expected.begin() + 9);
    EXPECT_EQ(SavedGamesOnDisk(), SavedGamesFileBytes(expected));
}

// Appending and removing under every failure of the disk: the call says so with a
// reason, the file on disk keeps every byte, and no temporary file is left behind.
TEST_F(SavedGameWritesTest, AFailingDiskLeavesTheFileAsItWas) {
    const auto records = RandomRecords(300);
    using Operation = std::function<store::WriteResult(platform::FileServices&)>;
    const std::pair<std::string, Operation> operations[] = {
        {"append", [&](auto& files) { return store::AppendSavedGame(state, edited, files); }},
        {"remove", [&](auto& files) { return store::RemoveSavedGame(state, 1, files); }},
        {"remove at 254", [&](auto& files) { return store::RemoveSavedGame(state, 254, files); }},
    };
    for (const auto& [name, operation] : operations) {
        // Append needs room for one more saved game. This disk counts every byte, so it
        // also refuses the rewrite that puts back a short tail the new record began to
        // cover, which a real full disk takes; tails are covered by the file-size limit
        // of the fault tests.
        const bool append = name == "append";
        const std::string original =
            LoadFile({records.begin(), records.begin() + (append ? 7 : 300)},
                     std::string(append ? 0 : 100, 't'));

        FailingFileServices measuring(platform::SystemFileServices());
        ASSERT_TRUE(operation(measuring)) << name;
        const std::uint64_t needed = measuring.BytesWritten();
        folder.Write(testing_support::SavedGamesPath, original);
        // The lock file stays from the first write on.
        const auto namesBefore = DataFolderNames();

        auto faults = DiskFaults({0, 1, needed / 2, needed - 1});
        // Appending writes in place; removing renames a new file over the old one.
        if (name != "append") {
            faults.emplace_back("rename fails",
                                FailingFileServices(platform::SystemFileServices()));
            faults.back().second.FailRename();
        }
        for (auto& [fault, files] : faults) {
            SCOPED_TRACE(name + ", " + fault);
            const store::WriteResult result = operation(files);
            EXPECT_FALSE(result);
            EXPECT_FALSE(result.status.Reason().empty());
            EXPECT_FALSE(result.fileChanged);
            EXPECT_EQ(SavedGamesOnDisk(), original);
            EXPECT_EQ(DataFolderNames(), namesBefore);
        }
    }
}

// A record written in place: whatever fails, the call says so and nothing outside
// the record's own 808 bytes changes; when nothing could be written, nothing did.
TEST_F(SavedGameWritesTest, AFailingDiskTouchesNothingButTheRecordWritten) {
    const auto records = RandomRecords(300);
    for (int number : {2, 254}) {
        const std::string original = LoadFile(records, std::string(100, 't'));
        auto faults = DiskFaults({0, 1, RecordSize - 1});
        for (auto& [fault, files] : faults) {
            SCOPED_TRACE("record " + std::to_string(number) + ", " + fault);
            folder.Write(testing_support::SavedGamesPath, original);
            EXPECT_FALSE(store::WriteSavedGame(state, number, edited, files));
            const std::string after = SavedGamesOnDisk();
            ASSERT_EQ(after.size(), original.size());
            const std::size_t start = static_cast<std::size_t>(number - 1) * RecordSize;
            EXPECT_EQ(after.substr(0, start), original.substr(0, start));
            EXPECT_EQ(after.substr(start + RecordSize), original.substr(start + RecordSize));
            if (fault == "full after 0 bytes") {
                EXPECT_EQ(after, original);
            }
        }
    }
}

TEST_F(SavedGameWritesTest, AFileBesideItThatIsNotOursIsLeftAlone) {
    const auto records = RandomRecords(3);
    LoadFile(records);
    const std::string stray(10 * RecordSize, 'x');
    folder.Write("data/savedgames.ars.new", stray);
    ASSERT_TRUE(store::RemoveSavedGame(state, 3));
    EXPECT_EQ(SavedGamesOnDisk(), SavedGamesFileBytes({records[0], records[1]}));
    EXPECT_EQ(folder.Read("data/savedgames.ars.new"), stray);
}

TEST_F(SavedGameWritesTest, AFileThatCannotBeReachedIsNotWritten) {
    LoadFile(RandomRecords(3));
    // A file cut short since the load no longer holds the record to write.
    WriteSavedGames(RandomRecords(1), "short");
    const std::string cut = SavedGamesOnDisk();
    EXPECT_FALSE(store::WriteSavedGame(state, 3, edited));
    EXPECT_EQ(SavedGamesOnDisk(), cut);
    // The file gone and a folder in its place.
    std::filesystem::remove(folder.Path(testing_support::SavedGamesPath));
    std::filesystem::create_directories(folder.Path("data/savedgames.ars/inside"));
    EXPECT_FALSE(store::WriteSavedGame(state, 1, edited));
    EXPECT_FALSE(store::AppendSavedGame(state, edited));
    EXPECT_FALSE(store::RemoveSavedGame(state, 1));
    EXPECT_TRUE(folder.Exists("data/savedgames.ars/inside"));
}

} // namespace
