// Feeds any saved-game file and opponent list to the loader (see game_input.h).
#include "fuzz/fuzz_check.h"
#include "fuzz/game_input.h"
#include "fuzz/memory_file_services.h"
#include "store/load_saved_games.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t RecordSize = store::layout::RecordSize;
const char* const GamePath = "G:\\Game\\";

bool RecordHoldsBytes(const store::SavedGameRecord& record, const std::string& file,
                      std::size_t number) {
    return std::memcmp(record.bytes().data(), file.data() + (number - 1) * RecordSize,
                       RecordSize) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::GameInput input = fuzzing::SplitGameInput(data, size);
    const std::string game = GamePath;
    fuzzing::MemoryFileServices files;
    files.Put(game + "data\\savedgames.ars", input.savedGames);
    files.Put(game + "data\\Opponent.txt", input.opponents);

    store::modStructure state;
    state.GamePath = game;
    state.CurrentGameNumber = 3;
    state.CurrentGame = store::SavedGameRecord(store::SavedGameRecord::Bytes{{1, 2, 3}});
    const store::SavedGameRecord workingCopy = state.CurrentGame;
    store::LoadSavedGames(state, files);

    const std::size_t count =
        std::min<std::size_t>(input.savedGames.size() / RecordSize, store::MaxSavedGames);
    FUZZ_CHECK(state.SavedGameCount == static_cast<std::int16_t>(count));
    FUZZ_CHECK(state.SavedGames.size() == static_cast<std::size_t>(store::SavedGamesTableSize));
    for (std::size_t n = 0; n < state.SavedGames.size(); ++n) {
        if (n >= 1 && n <= count)
            FUZZ_CHECK(RecordHoldsBytes(state.SavedGames[n], input.savedGames, n));
        else
            FUZZ_CHECK(state.SavedGames[n] == store::SavedGameRecord());
    }
    FUZZ_CHECK(state.SavedGameList.size() == count + 1);
    for (std::size_t n = 1; n <= count; ++n)
        FUZZ_CHECK(state.SavedGameList[n].Text().size() == 72);

    // The load copies the file first and leaves it and the working copy alone.
    std::string onDisk, backup;
    FUZZ_CHECK(files.Get(game + "data\\savedgames.ars", onDisk) && onDisk == input.savedGames);
    FUZZ_CHECK(files.Get(game + "data\\savedgames.old", backup) && backup == input.savedGames);
    FUZZ_CHECK(state.CurrentGameNumber == 3 && state.CurrentGame == workingCopy);
    FUZZ_CHECK(state.Opponents.empty() ||
               state.Opponents.size() == static_cast<std::size_t>(state.LastOpponent) + 1);
    return 0;
}
