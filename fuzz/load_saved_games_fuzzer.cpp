// Feeds any saved-game file and opponent list to the loader (see game_input.h).
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_state.h"
#include "fuzz/game_input.h"
#include "fuzz/memory_file_services.h"
#include "store/load_saved_games.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t RecordSize = store::layout::RecordSize;
// Game folder handed to the loader through state.GamePath; both input files are put in its data
// subfolder under the names the loader looks for.
const char* const GamePath = "G:\\Game\\";

bool RecordHoldsBytes(const store::SavedGameRecord& record, const std::string& file,
                      std::size_t number) {
    // Record numbers start at 1: record n is bytes (n-1)*RecordSize up to n*RecordSize of the
    // file, so number 1 compares the file's first RecordSize bytes.
    return std::memcmp(record.bytes().data(), file.data() + (number - 1) * RecordSize,
                       RecordSize) == 0;
}

// Every column of a list entry has its width, checked without joining them.
bool HasColumnWidths(const store::SavedGameListEntry& entry) {
    using Entry = store::SavedGameListEntry;
    return entry.TextColumn.size() == Entry::TextWidth &&
           entry.NameColumn.size() == Entry::NameWidth &&
           entry.MissionColumn.size() == Entry::MissionWidth &&
           entry.MoneyColumn.size() == Entry::MoneyWidth &&
           entry.LevelsColumn.size() == Entry::LevelsWidth;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::GameInput input = fuzzing::SplitGameInput(data, size);
    const std::string game = GamePath;
    const std::string savedGamesPath = game + "data\\savedgames.ars";
    fuzzing::MemoryFileServices files;
    // Put returns the new file's empty content, which WriteSavedGamesFile fills in place.
    input.WriteSavedGamesFile(files.Put(savedGamesPath));
    files.Put(game + "data\\Opponent.txt").assign(input.opponents);

    fuzzing::RunState run;
    store::modStructure& state = run.state();
    state.GamePath = game;
    // A current game number and a working record are set before the load, so the checks below can
    // see that the load leaves both unchanged.
    state.CurrentGameNumber = 3;
    state.CurrentGame = store::SavedGameRecord(store::SavedGameRecord::Bytes{{1, 2, 3}});
    const store::SavedGameRecord workingCopy = state.CurrentGame;
    store::LoadSavedGames(state, files);

    // The load copies the file first and leaves it and the working copy alone.
    const std::string* onDisk = files.Content(savedGamesPath);
    const std::string* backup = files.Content(game + "data\\savedgames.old");
    FUZZ_CHECK(state.SavedGamesFileRead.Ok());
    FUZZ_CHECK(onDisk && input.IsSavedGamesFile(*onDisk));
    FUZZ_CHECK(backup && *backup == *onDisk);
    FUZZ_CHECK(state.CurrentGameNumber == 3 && state.CurrentGame == workingCopy);

    // Only whole records count, and never more than MaxSavedGames: a file of 2.5 records gives
    // count 2 and its partial tail is ignored.
    const std::size_t count =
        std::min<std::size_t>(onDisk->size() / RecordSize, store::MaxSavedGames);
    FUZZ_CHECK(state.SavedGameCount == static_cast<std::int16_t>(count));
    FUZZ_CHECK(state.SavedGames.size() == static_cast<std::size_t>(store::SavedGamesTableSize));
    static const store::SavedGameRecord empty;
    // Slot 0 and every slot past count must equal a default record; slots 1 to count hold the
    // file's records in order.
    for (std::size_t n = 0; n < state.SavedGames.size(); ++n) {
        if (n >= 1 && n <= count)
            FUZZ_CHECK(RecordHoldsBytes(state.SavedGames[n], *onDisk, n));
        else
            FUZZ_CHECK(state.SavedGames[n] == empty);
    }
    // The list has one entry more than there are records; only entries 1 to count are checked for
    // column widths.
    FUZZ_CHECK(state.SavedGameList.size() == count + 1);
    for (std::size_t n = 1; n <= count; ++n)
        FUZZ_CHECK(HasColumnWidths(state.SavedGameList[n]));
    // Either no opponents were loaded, or there is one row for each index from 0 to LastOpponent.
    FUZZ_CHECK(state.Opponents.empty() ||
               state.Opponents.size() == static_cast<std::size_t>(state.LastOpponent) + 1);
    return 0;
}
