// An opponent list with items of 100 MB, as a shared game folder may hold: the load
// runs in a child process under a memory limit far below that, and reads the list right.
#include "store/opponent_list.h"
#include "tests/faults/child_process_posix.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

constexpr std::uint64_t HugeItemSize = 100ull << 20;
constexpr rlim_t MemoryLimit = 200ull << 20;
// What the load may add to the peak memory of the process.
constexpr std::uint64_t AllowedGrowth = 20ull << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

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

class OpponentLargeItemTest : public testing_support::GameFolderTest {};

TEST_F(OpponentLargeItemTest, LoadsInBoundedMemory) {
    // Each huge item is a hole of NUL bytes, so the file takes no room on the disk:
    // one between two blocks, and one in a marker item after its index.
    {
        std::ofstream out(folder.Write(testing_support::OpponentPath, ""), std::ios::binary);
        auto hole = [&out] { out.seekp(static_cast<std::streamoff>(HugeItemSize), std::ios::cur); };
        out << "3\r\n// Opponent 0\r\nx,y\r\nZero\r\n4,5,6,7\r\nzero.txt\r\n";
        hole();
        out << "\r\n// Opponent 2  ";
        hole();
        out << ",x,y,Two,4,5,6,7,two.txt\r\n// Opponent 1,x,y,One,4,5,6,7,one.txt\r\n";
        ASSERT_TRUE(out.good());
    }
    const int code = testing_support::ExitCodeOfChild([this] {
        // AddressSanitizer reserves far more address space than any limit.
        const rlimit memory{MemoryLimit, MemoryLimit};
        if (!AddressSanitizer && ::setrlimit(RLIMIT_AS, &memory) != 0)
            return 2;
        const std::uint64_t peakBefore = PeakMemory();
        store::LoadOpponents(state);
        if (PeakMemory() > peakBefore + AllowedGrowth)
            return 3;
        const std::vector<store::OpponentRow> expected = {
            {"Zero", "zero"}, {"One", "one"}, {"Two", "two"}};
        return state.LastOpponent == 2 && state.Opponents == expected ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "1: wrong table, 2: no limit, 3: memory grew, other: aborted";
}

} // namespace
