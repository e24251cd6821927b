// Feeds any bytes to the opponent-list reader as data\Opponent.txt.
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_state.h"
#include "fuzz/memory_file_services.h"
#include "store/opponent_list.h"

#include <cstddef>
#include <cstdint>

namespace {

// The table is either untouched since program start or holds one row per index.
bool TableMatchesLastOpponent(const store::modStructure& state) {
    if (state.Opponents.empty())
        return state.LastOpponent <= 0;
    return state.Opponents.size() == static_cast<std::size_t>(state.LastOpponent) + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::MemoryFileServices files;
    fuzzing::RunState run;
    store::modStructure& state = run.state();
    state.OpponentFile = "G:\\Game\\data\\Opponent.txt";
    files.Put(state.OpponentFile).assign(reinterpret_cast<const char*>(data), size);

    store::LoadOpponents(state, files);
    FUZZ_CHECK(TableMatchesLastOpponent(state));

    // Every load reads the file again from its start, whatever the last one left.
    const auto opponents = state.Opponents;
    const auto lastOpponent = state.LastOpponent;
    store::LoadOpponents(state, files);
    FUZZ_CHECK(state.Opponents == opponents);
    FUZZ_CHECK(state.LastOpponent == lastOpponent);
    return 0;
}
