// Opponent lists far larger than a real one, as a shared game folder may hold: huge
// items, huge files, files that never end. Each load runs in a child process under
// limits of memory and processor time far below what reading such a file whole would
// take, and reads what the first 4 MiB (4,194,304 bytes) of the file hold.
#include "store/opponent_list.h"
#include "tests/faults/child_process_posix.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

constexpr std::uint64_t ReadBound = 4194304;
constexpr rlim_t MemoryLimit = 200ull << 20;
constexpr rlim_t ProcessorSeconds = 3;
// What the load may add to the peak memory of the process.
constexpr std::uint64_t AllowedGrowth = 20ull << 20;

// The peak resident memory of this process in bytes, from /proc; 0 when unknown.
std::uint64_t PeakMemory() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::uint64_t kilobytes = 0;
            std::istringstream(line.substr(6)) >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

// Writes the list's parts, each after a hole of NUL bytes of the size given before it
// (the holes take no room on the disk); `length`, when given, is the file's length.
using Part = std::pair<std::uint64_t, std::string>;
void WriteSparse(const std::string& path, const std::vector<Part>& parts,
                 std::uint64_t length = 0) {
    {
        std::ofstream out(path, std::ios::binary);
        for (const auto& [hole, bytes] : parts) {
            out.seekp(static_cast<std::streamoff>(hole), std::ios::cur);
            out << bytes;
        }
        ASSERT_TRUE(out.good());
    }
    if (length != 0)
        std::filesystem::resize_file(path, length);
}

class OpponentLargeFileTest : public testing_support::GameFolderTest {
protected:
    std::string ListPath() { return folder.Write(testing_support::OpponentPath, ""); }

    // The load, in a child under the limits; the child's exit code (see Outcomes), 0
    // when the table is `expected` afterwards.
    int LoadWithinLimits(std::int16_t lastOpponent,
                         const std::vector<store::OpponentRow>& expected) {
        return testing_support::ExitCodeWithinLimits(ProcessorSeconds, MemoryLimit, [&] {
            const std::uint64_t peakBefore = PeakMemory();
            store::LoadOpponents(state);
            if (PeakMemory() > peakBefore + AllowedGrowth)
                return 3;
            return state.LastOpponent == lastOpponent && state.Opponents == expected ? 0 : 1;
        });
    }
};

constexpr const char* Outcomes = "1: wrong table, 3: memory grew; -1: stopped by the time limit, "
                                 "125: an allocation refused by the memory limit";

TEST_F(OpponentLargeFileTest, HugeItemsAreReadInBoundedMemory) {
    // Items as large as the bound lets in: one between two blocks, and one in a marker
    // item after its index.
    constexpr std::uint64_t HugeItem = 1900000;
    WriteSparse(ListPath(), {
                                {0, "3\r\n// Opponent 0\r\nx,y\r\nZero\r\n4,5,6,7\r\nzero.txt\r\n"},
                                {HugeItem, "\r\n// Opponent 2  "},
                                {HugeItem, ",x,y,Two,4,5,6,7,two.txt\r\n"
                                           "// Opponent 1,x,y,One,4,5,6,7,one.txt\r\n"},
                            });
    EXPECT_EQ(LoadWithinLimits(2, {{"Zero", "zero"}, {"One", "one"}, {"Two", "two"}}), 0)
        << Outcomes;
}

// What the first bytes hold is read; a file that starts with something else than a
// count leaves the table of the last load as it was.
TEST_F(OpponentLargeFileTest, HugeAndEndlessFilesAreReadOnlyToTheBound) {
    const std::string list = "3\r\n// Opponent 0,x,y,Zero,4,5,6,7,zero.txt\r\n"
                             "// Opponent 1,x,y,One,4,5,6,7,one.txt\r\n"
                             "// Opponent 2,x,y,Two,4,5,6,7,two.txt\r\n";
    const std::vector<store::OpponentRow> listed = {
        {"Zero", "zero"}, {"One", "one"}, {"Two", "two"}};
    const std::vector<store::OpponentRow> earlier = {{"Earlier", "earlier"}};
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        std::int16_t lastOpponent;
        std::vector<store::OpponentRow> table;
    };
    const Case cases[] = {
        {"1 GB of NUL bytes", [](const std::string& path) { WriteSparse(path, {}, 1ull << 30); }, 0,
         earlier},
        {"a list followed by a hole of 4 GB",
         [&](const std::string& path) {
             WriteSparse(path, {{0, list}}, list.size() + (4ull << 30));
         },
         2, listed},
        {"a link to a file that never ends",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_symlink("/proc/self/pagemap", path);
         },
         0, earlier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(ListPath());
        state.LastOpponent = 0;
        state.Opponents = earlier;
        EXPECT_EQ(LoadWithinLimits(c.lastOpponent, c.table), 0) << Outcomes;
        std::filesystem::remove(folder.Path(testing_support::OpponentPath));
    }
}

// The list is read as one that ends at the bound: a block cut there keeps what lies
// before it, and a block past it is not read.
TEST_F(OpponentLargeFileTest, AListEndsAtTheBound) {
    const std::string cutBlock = "// Opponent 1,x,y,One,4,5,6,7,";
    const std::string beforeHole = "3\r\n// Opponent 0,x,y,Zero,4,5,6,7,zero.txt\r\n";
    const std::uint64_t hole = ReadBound - beforeHole.size() - 2 - cutBlock.size();
    WriteSparse(ListPath(), {{0, beforeHole},
                             {hole, "\r\n" + cutBlock +
                                        "one.txt\r\n"
                                        "// Opponent 2,x,y,Two,4,5,6,7,two.txt\r\n"}});
    ASSERT_EQ(folder.Read(testing_support::OpponentPath).substr(ReadBound - 2, 5), "7,one");
    EXPECT_EQ(LoadWithinLimits(2, {{"Zero", "zero"}, {"One", ""}, {"", ""}}), 0) << Outcomes;
}

} // namespace
