#pragma once
// The loader's fuzz input holds two files in a compact form, so that a small input
// reaches a saved-game file of more records than the loader reads:
//   one byte      how many times the template is repeated (0 to 255);
//   four bytes    the length of the template (little-endian, cut to what follows);
//   the template;
//   the rest      the opponent list.
// The saved-game file is the template repeated; the repeats stop where they would pass
// 256 records, so a run stays quick. Bytes missing at the end count as nothing.

#include "store/saved_game_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

// Two records past the most the loader reads.
constexpr std::size_t LongestRepeatedFile = 256 * store::layout::RecordSize;

struct GameInput {
    std::string_view savedGamesTemplate;
    std::size_t repeats = 0;
    std::string_view opponents;

    std::size_t SavedGamesSize() const { return savedGamesTemplate.size() * repeats; }

    // Writes the saved-game file into `file`, which is empty.
    void WriteSavedGamesFile(std::string& file) const {
        file.reserve(SavedGamesSize());
        for (std::size_t i = 0; i < repeats; ++i)
            file.append(savedGamesTemplate);
    }

    // Whether `bytes` is the saved-game file, compared without building it.
    bool IsSavedGamesFile(std::string_view bytes) const {
        if (bytes.size() != SavedGamesSize())
            return false;
        for (std::size_t i = 0; i < repeats; ++i) {
            if (bytes.substr(i * savedGamesTemplate.size(), savedGamesTemplate.size()) !=
                savedGamesTemplate)
                return false;
        }
        return true;
    }
};

inline GameInput SplitGameInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    GameInput input;
    if (rest.size() < 5) {
        input.opponents = rest;
        return input;
    }
    const std::size_t repeats = static_cast<unsigned char>(rest[0]);
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(rest[1 + i])) << (8 * i);
    rest.remove_prefix(5);
    input.savedGamesTemplate = rest.substr(0, length);
    rest.remove_prefix(input.savedGamesTemplate.size());
    input.opponents = rest;
    const std::size_t most =
        input.savedGamesTemplate.empty()
            ? repeats
            : std::max<std::size_t>(1, LongestRepeatedFile / input.savedGamesTemplate.size());
    input.repeats = std::min(repeats, most);
    return input;
}

inline std::string JoinGameInput(const std::string& savedGamesTemplate, std::uint8_t repeats,
                                 const std::string& opponents) {
    std::string bytes(1, static_cast<char>(repeats));
    const auto length = static_cast<std::uint32_t>(savedGamesTemplate.size());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(length >> (8 * i)));
    return bytes + savedGamesTemplate + opponents;
}

} // namespace fuzzing
