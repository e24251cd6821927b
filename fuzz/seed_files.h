#pragma once
// Writes the fuzzers' starting inputs, one file "seed-NAME" per input, into a folder
// of a fuzzer's corpus.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fuzzing {

// Each seed's name and bytes.
using Seeds = std::vector<std::pair<std::string, std::string>>;

inline bool WriteSeeds(const std::filesystem::path& folder, const Seeds& seeds) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder / ("seed-" + name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / name).string().c_str());
            return false;
        }
    }
    return true;
}

} // namespace fuzzing
