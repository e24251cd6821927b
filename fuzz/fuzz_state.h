#pragma once
// The shared state a fuzz target hands to the store. Making a new one for every run
// costs more than a run (its table of saved games alone is 200 KB, allocated and given
// back each time), so each process keeps one, and each run copies a new one's values
// over it when it ends. So every run starts from a new state and no value of one run
// reaches the next; the table's storage stays, and what a run allocated is given back
// within it (libFuzzer takes a run that keeps memory for a leak and runs it again).

#include "store/modStructure.h"

namespace fuzzing {

class RunState {
public:
    RunState() = default;
    ~RunState() { state() = Fresh(); }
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
};

} // namespace fuzzing
