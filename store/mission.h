#pragma once
// The game's missions and the progress that stands for them: a mission takes four
// race states. The list's mission column and the editor's mission line both use
// this one rule, so they always agree.

#include <cstdint>

namespace store {

constexpr int RaceStatesPerMission = 4;
constexpr int FirstMission = 1;
constexpr int LastMission = 10;

// Progress / 4 rounded up, limited to FirstMission to LastMission.
constexpr int MissionOfProgress(std::int32_t progress) {
    // The smallest k with progress / 4 <= k, i.e. progress <= 4k.
    for (int k = FirstMission; k < LastMission; ++k) {
        if (static_cast<std::int64_t>(progress) <= std::int64_t{RaceStatesPerMission} * k)
            return k;
    }
    return LastMission;
}

// The progress a chosen mission stores: 4m - 1, which gives m again.
constexpr std::int32_t ProgressOfMission(int mission) {
    return RaceStatesPerMission * mission - 1;
}

} // namespace store
