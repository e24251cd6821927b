#pragma once
// The shared state a fuzz target hands to the store. Making a new one for every run
// costs more than a run (its table of saved games alone is 200 KB, allocated and given
// back each time), so each process keeps one, and each run copies a new one's values
// over it when it ends. So every run starts from a new state and no value of one run
// reaches the next; the table's storage stays, and what a run allocated is given back
// within it (libFuzzer takes a run that keeps memory for a leak and runs it again).

#include "store/modStructure.h"

#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace fuzzing {

class RunState {
public:
    RunState() = default;
    ~RunState() { Reset(); }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    store::modStructure& state() {
        static store::modStructure kept = Fresh();
        return kept;
    }

private:
    static const store::modStructure& Fresh() {
        static const store::modStructure fresh;
        return fresh;
    }

    // A new state without its table of saved games.
    static const store::modStructure& FreshWithoutTable() {
        static const store::modStructure fresh = [] {
            store::modStructure state;
            state.SavedGames = {};
            return state;
        }();
        return fresh;
    }

    // The table is set back with one copy of its bytes: an assignment of the vector
    // would copy it with a memmove, which AddressSanitizer does a byte at a time.
    void Reset() {
        using Record = store::SavedGameRecord;
        static_assert(std::is_trivially_copyable_v<Record>);
        store::modStructure& kept = state();
        std::vector<Record> table = std::move(kept.SavedGames);
        kept = FreshWithoutTable();
        const std::vector<Record>& freshTable = Fresh().SavedGames;
        table.resize(freshTable.size());
        std::memcpy(table.data(), freshTable.data(), freshTable.size() * sizeof(Record));
        kept.SavedGames = std::move(table);
    }
};

} // namespace fuzzing
