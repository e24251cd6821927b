#pragma once
// The shared state a fuzz target hands to the store. Making a new one for every run
// costs more than a run (its table of saved games alone is 200 KB, allocated and given
// back each time), so each process keeps one. A run's `RunState` copies a new one's
// values over it at the start and again at the end: no value of one run reaches the
// next, the table's storage stays, and what the run allocated is given back within it
// (libFuzzer takes a run that keeps memory for a leak and runs it again).

#include "store/modStructure.h"

namespace fuzzing {

class RunState {
public:
    RunState() { Reset(); }
    ~RunState() { Reset(); }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    store::modStructure& state() { return Kept(); }

private:
    static store::modStructure& Kept() {
        static store::modStructure kept;
        return kept;
    }
    static void Reset() {
        static const store::modStructure fresh;
        Kept() = fresh;
    }
};

} // namespace fuzzing
