#pragma once
// The loader's fuzz input holds two files: four bytes giving the length of the
// saved-game file (little-endian, cut to what follows), that file, and then the
// opponent list.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

struct GameInput {
    std::string savedGames;
    std::string opponents;
};

inline GameInput SplitGameInput(const std::uint8_t* data, std::size_t size) {
    GameInput input;
    if (size < 4) {
        input.opponents.assign(reinterpret_cast<const char*>(data), size);
        return input;
    }
    const std::uint32_t length =
        static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
        static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    const auto* rest = reinterpret_cast<const char*>(data + 4);
    const std::size_t restSize = size - 4;
    const std::size_t savedSize = length < restSize ? length : restSize;
    input.savedGames.assign(rest, savedSize);
    input.opponents.assign(rest + savedSize, restSize - savedSize);
    return input;
}

inline std::string JoinGameInput(const std::string& savedGames, const std::string& opponents) {
    std::string bytes;
    const auto length = static_cast<std::uint32_t>(savedGames.size());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(length >> (8 * i)));
    return bytes + savedGames + opponents;
}

} // namespace fuzzing
