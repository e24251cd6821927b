// The saved-game store on game folders of our own: the load of a full saved-game
// file beside the same I/O done plainly, the list entries, a large opponent
// list, and a record written in place into files of several sizes.
#include "bench/bench_results.h"
#include "store/load_saved_games.h"
#include "store/opponent_list.h"
#include "store/record_file.h"
#include "store/saved_game_list.h"
#include "store/saved_game_writes.h"
#include "tests/support/failing_file_services.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::TempFolder;
constexpr std::size_t RecordSize = store::layout::RecordSize;
constexpr int OpponentCount = 80;

std::vector<store::SavedGameRecord> Records(int count) {
    std::vector<store::SavedGameRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(testing_support::MakeRecord(static_cast<std::uint32_t>(i + 1)));
    return records;
}

// A game folder with `records` saved games and the usual opponent list.
std::unique_ptr<TempFolder> GameFolder(int records) {
    auto folder = std::make_unique<TempFolder>();
    folder->Write("data/savedgames.ars", testing_support::SavedGamesFileBytes(Records(records)));
    folder->Write("data/Opponent.txt", testing_support::NumberedOpponentList(OpponentCount));
    return folder;
}

const TempFolder& FullGameFolder() {
    static const auto folder = GameFolder(store::MaxSavedGames);
    return *folder;
}

// The backup the next load finds: its first byte changed, so that the load writes it
// again, or left as the last load wrote it.
void PrepareBackup(benchmark::State& bench, const TempFolder& folder, bool stale) {
    if (!stale)
        return;
    bench.PauseTiming();
    const int fd = ::open(folder.Path("data/savedgames.old").c_str(), O_WRONLY | O_CLOEXEC);
    static char flip = 0;
    flip = static_cast<char>(flip ^ 1);
    if (fd < 0 || ::pwrite(fd, &flip, 1, 0) != 1)
        bench.SkipWithError("the backup was not changed");
    if (fd >= 0)
        ::close(fd);
    bench.ResumeTiming();
}

// The load of 254 saved games; Arg(1): its backup was changed since, so the load
// writes it again.
void BM_LoadSavedGames(benchmark::State& bench) {
    const bool stale = bench.range(0) != 0;
    store::modStructure state;
    state.GamePath = FullGameFolder().GamePath();
    store::LoadSavedGames(state);
    for (auto _ : bench) {
        PrepareBackup(bench, FullGameFolder(), stale);
        store::LoadSavedGames(state);
        benchmark::DoNotOptimize(state.SavedGameCount);
    }
    if (state.SavedGameCount != store::MaxSavedGames || state.LastOpponent != OpponentCount - 1)
        bench.SkipWithError("the game folder did not load whole");
}
BENCHMARK(BM_LoadSavedGames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole of a file into `bytes` through an open descriptor; false on failure.
bool ReadAll(int fd, std::string& bytes) {
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    return ::pread(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
}

// The load's I/O and nothing else, as a C program would do it: both files read whole,
// the backup read and compared with the file; when it differs a new file is written
// with the copy, pushed to the disk and renamed over it, and the rename made durable.
void BM_LoadIoFloor(benchmark::State& bench) {
    const bool stale = bench.range(0) != 0;
    const TempFolder& folder = FullGameFolder();
    std::string savedGames;
    std::string backup;
    std::string opponents;
    for (auto _ : bench) {
        PrepareBackup(bench, folder, stale);
        const int data = ::open(folder.Path("data").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int saved = ::openat(data, "savedgames.ars", O_RDONLY | O_CLOEXEC);
        const int old = ::openat(data, "savedgames.old", O_RDONLY | O_CLOEXEC);
        bool ok = ReadAll(saved, savedGames) && ReadAll(old, backup);
        ::close(old);
        if (ok && backup != savedGames) {
            const int copy =
                ::openat(data, "savedgames.old.tmp", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ok = ::write(copy, savedGames.data(), savedGames.size()) ==
                     static_cast<ssize_t>(savedGames.size()) &&
                 ::fsync(copy) == 0 && ::close(copy) == 0 &&
                 ::renameat(data, "savedgames.old.tmp", data, "savedgames.old") == 0 &&
                 ::fsync(data) == 0;
        }
        ::close(saved);
        const int list = ::openat(data, "Opponent.txt", O_RDONLY | O_CLOEXEC);
        ok = ok && ReadAll(list, opponents);
        ::close(list);
        ::close(data);
        if (!ok)
            bench.SkipWithError("the floor's I/O failed");
        benchmark::DoNotOptimize(opponents.data());
    }
}
BENCHMARK(BM_LoadIoFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The two parts of the load that touch the saved-game file, each alone: the single
// read of the whole file, and the backup written from those bytes.
void BM_LoadPartReadWhole(benchmark::State& bench) {
    const std::string path = FullGameFolder().GamePath() + "data\\savedgames.ars";
    std::string bytes;
    for (auto _ : bench) {
        if (!platform::SystemFileServices().ReadWholeFile(path, bytes))
            bench.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_LoadPartReadWhole)->Unit(benchmark::kMicrosecond);

void BM_LoadPartBackupWrite(benchmark::State& bench) {
    const std::string game = FullGameFolder().GamePath();
    auto source = platform::SystemFileServices().Open(game + "data\\savedgames.ars",
                                                      platform::OpenMode::ReadOnly);
    std::string head;
    if (!source ||
        !platform::SystemFileServices().ReadWholeFile(game + "data\\savedgames.ars", head)) {
        bench.SkipWithError("the file was not opened");
        return;
    }
    for (auto _ : bench) {
        PrepareBackup(bench, FullGameFolder(), true);
        if (!store::KeepBackup(**source, head, platform::SystemFileServices(),
                               game + "data\\savedgames.old"))
            bench.SkipWithError("the backup was not written");
    }
}
BENCHMARK(BM_LoadPartBackupWrite)->Unit(benchmark::kMicrosecond);

void BM_BuildSavedGameList(benchmark::State& bench) {
    store::modStructure state;
    state.GamePath = FullGameFolder().GamePath();
    store::LoadSavedGames(state);
    for (auto _ : bench) {
        store::BuildSavedGameList(state);
        benchmark::DoNotOptimize(state.SavedGameList.data());
    }
}
BENCHMARK(BM_BuildSavedGameList)->Unit(benchmark::kMicrosecond);

void BM_LoadPartOpponents(benchmark::State& bench) {
    store::modStructure state;
    state.OpponentFile = FullGameFolder().GamePath() + "data\\Opponent.txt";
    for (auto _ : bench) {
        store::LoadOpponents(state);
        benchmark::DoNotOptimize(state.Opponents.data());
    }
}
BENCHMARK(BM_LoadPartOpponents)->Unit(benchmark::kMicrosecond);

// 1,000 opponents followed by lines of items the reader passes over, about 1 MB.
void BM_LoadOpponents1MB(benchmark::State& bench) {
    std::string list = testing_support::NumberedOpponentList(1000);
    for (int line = 0; list.size() < 1024 * 1024; ++line)
        list += "Notes " + std::to_string(line) + ",on the car,\"and, the driver\",0.75\r\n";
    TempFolder folder;
    folder.Write("data/Opponent.txt", list);
    store::modStructure state;
    state.OpponentFile = folder.GamePath() + "data\\Opponent.txt";
    for (auto _ : bench) {
        store::LoadOpponents(state);
        benchmark::DoNotOptimize(state.Opponents.data());
    }
    if (state.LastOpponent != 999 || state.Opponents[999].Name != "Opponent999")
        bench.SkipWithError("the opponent list did not load whole");
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(list.size()));
}
BENCHMARK(BM_LoadOpponents1MB)->Unit(benchmark::kMicrosecond);

// Record 2 written in place, through services that count the bytes written.
void BM_WriteSavedGame(benchmark::State& bench) {
    const auto records = static_cast<int>(bench.range(0));
    const auto folder = GameFolder(records);
    store::modStructure state;
    state.GamePath = folder->GamePath();
    store::LoadSavedGames(state);
    const store::SavedGameRecord edited = testing_support::RandomRecord(99);
    testing_support::FailingFileServices counting(platform::SystemFileServices());
    for (auto _ : bench) {
        if (!store::WriteSavedGame(state, 2, edited, counting))
            bench.SkipWithError("the record was not written");
        // As the editor does: the stored copy follows the file, so the next write
        // finds the saved game it was loaded with.
        state.SavedGames[2] = edited;
    }
    bench.counters["file_bytes"] = static_cast<double>(records) * RecordSize;
    bench.counters["bytes_written"] = benchmark::Counter(
        static_cast<double>(counting.BytesWritten()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WriteSavedGame)->Arg(8)->Arg(254)->Arg(4096)->Unit(benchmark::kMicrosecond);

void PrintBytesWrittenPerRecordWrite(const bench::BenchResults& results) {
    for (const char* records : {"8", "254", "4096"}) {
        const auto result = results.find(std::string("BM_WriteSavedGame/") + records);
        if (result == results.end())
            continue;
        const double written = result->second.counters.at("bytes_written");
        std::printf("%-48s %6.0f B  (target %zu B: %s)\n",
                    (std::string("record write, file of ") + records + " records").c_str(), written,
                    RecordSize, written == RecordSize ? "met" : "NOT met");
    }
}

// The three writes of the editor on a file of 8 saved games, each beside a C floor
// that does the same I/O and no more: the lock (open, flock, close), then Apply:
// pwrite of one record + fsync; Create: pwrite at the end + fsync; Remove: the new
// file written beside the old one + fsync + rename + fsync of the folder (so that the
// rename itself outlives a crash). Create and Remove put the file back between rounds,
// outside the timing.
constexpr int WriteRecords = 8;

struct WriteFolder {
    std::unique_ptr<TempFolder> folder = GameFolder(WriteRecords);
    std::string path = folder->Path("data/savedgames.ars").string();
    std::string original = folder->Read("data/savedgames.ars");
    store::modStructure state;
    WriteFolder() {
        state.GamePath = folder->GamePath();
        store::LoadSavedGames(state);
    }
    void PutBack() const { folder->Write("data/savedgames.ars", original); }
};

// The lock the writes take: the file itself, locked and let go.
int FloorLock(const std::string& path) {
    const int lock = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ::flock(lock, LOCK_EX);
    return lock;
}

// A player's Apply comes long after the last write, when the file system's clock has
// moved on: the write then changes the file's times, which its flush writes too. Back to
// back, many writes fall in one tick of that clock and flush no times, which favours
// a floor that looks at nothing before it writes (a look at the file's times makes
// the next write take a fresh time on Linux 6.13 and later). So each write waits,
// outside the timing, for the clock's next tick.
constexpr int WritesApart = 150;

void WaitForTheNextTimestamp(benchmark::State& bench) {
    bench.PauseTiming();
    ::usleep(12000); // longer than a tick at 100 Hz
    bench.ResumeTiming();
}

void BM_Apply(benchmark::State& bench) {
    WriteFolder w;
    const store::SavedGameRecord edited = testing_support::RandomRecord(99);
    for (auto _ : bench) {
        WaitForTheNextTimestamp(bench);
        if (!store::WriteSavedGame(w.state, 2, edited))
            bench.SkipWithError("the record was not written");
        w.state.SavedGames[2] = edited;
    }
}
BENCHMARK(BM_Apply)->Iterations(WritesApart)->Unit(benchmark::kMicrosecond);

void BM_ApplyFloor(benchmark::State& bench) {
    WriteFolder w;
    const std::string record = w.original.substr(RecordSize, RecordSize);
    for (auto _ : bench) {
        WaitForTheNextTimestamp(bench);
        const int lock = FloorLock(w.path);
        const int fd = ::open(w.path.c_str(), O_RDWR | O_CLOEXEC);
        if (::pwrite(fd, record.data(), RecordSize, RecordSize) != RecordSize || ::fsync(fd) != 0)
            bench.SkipWithError("the record was not written");
        ::close(fd);
        ::close(lock);
    }
}
BENCHMARK(BM_ApplyFloor)->Iterations(WritesApart)->Unit(benchmark::kMicrosecond);

void BM_Create(benchmark::State& bench) {
    WriteFolder w;
    const store::SavedGameRecord edited = testing_support::RandomRecord(99);
    for (auto _ : bench) {
        if (!store::AppendSavedGame(w.state, edited))
            bench.SkipWithError("the record was not appended");
        bench.PauseTiming();
        w.PutBack();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_Create)->Unit(benchmark::kMicrosecond);

void BM_CreateFloor(benchmark::State& bench) {
    WriteFolder w;
    const std::string record = w.original.substr(0, RecordSize);
    for (auto _ : bench) {
        const int lock = FloorLock(w.path);
        const int fd = ::open(w.path.c_str(), O_RDWR | O_CLOEXEC);
        const off_t end = ::lseek(fd, 0, SEEK_END);
        if (::pwrite(fd, record.data(), RecordSize, end) != RecordSize || ::fsync(fd) != 0)
            bench.SkipWithError("the record was not appended");
        ::close(fd);
        ::close(lock);
        bench.PauseTiming();
        w.PutBack();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_CreateFloor)->Unit(benchmark::kMicrosecond);

void BM_Remove(benchmark::State& bench) {
    WriteFolder w;
    for (auto _ : bench) {
        if (!store::RemoveSavedGame(w.state, 2))
            bench.SkipWithError("the record was not removed");
        bench.PauseTiming();
        w.PutBack();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_Remove)->Unit(benchmark::kMicrosecond);

void BM_RemoveFloor(benchmark::State& bench) {
    WriteFolder w;
    const std::string temporary = w.path + ".new";
    for (auto _ : bench) {
        const int lock = FloorLock(w.path);
        const int old = ::open(w.path.c_str(), O_RDONLY | O_CLOEXEC);
        std::string bytes(w.original.size(), '\0');
        const ssize_t got = ::pread(old, bytes.data(), bytes.size(), 0);
        bytes.erase(RecordSize, RecordSize);
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (got != static_cast<ssize_t>(w.original.size()) ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::rename(temporary.c_str(), w.path.c_str()) != 0)
            bench.SkipWithError("the record was not removed");
        const int folder =
            ::open(w.folder->Path("data").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(folder);
        ::close(folder);
        ::close(fd);
        ::close(old);
        ::close(lock);
        bench.PauseTiming();
        w.PutBack();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveFloor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::BenchResults results;
    if (!bench::RunBenchmarks(argc, argv, results))
        return 1;
    std::printf("\n");
    bench::PrintRatio(results, "LoadSavedGames, backup unchanged / the same I/O",
                      "BM_LoadSavedGames/0", "BM_LoadIoFloor/0", 1.3);
    bench::PrintRatio(results, "LoadSavedGames, backup written / the same I/O",
                      "BM_LoadSavedGames/1", "BM_LoadIoFloor/1", 1.3);
    PrintBytesWrittenPerRecordWrite(results);
    const std::string apart = "/iterations:" + std::to_string(WritesApart);
    bench::PrintRatio(results, "Apply / the same I/O in C", "BM_Apply" + apart,
                      "BM_ApplyFloor" + apart, 1.3);
    bench::PrintRatio(results, "Create / the same I/O in C", "BM_Create", "BM_CreateFloor", 1.3);
    bench::PrintRatio(results, "Remove / the same I/O in C", "BM_Remove", "BM_RemoveFloor", 1.3);
    return 0;
}
