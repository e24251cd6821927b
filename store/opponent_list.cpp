#include "store/opponent_list.h"

#include "store/decimal_number.h"
#include "store/item_reader.h"
#include "store/saved_game_list.h"

#include <cstdint>
#include <limits>

namespace store {
namespace {

const std::string MarkerText = "// Opponent";
// Characters 13 to 15 of a marker item hold the opponent's index.
constexpr std::size_t IndexStart = 12;
constexpr std::size_t IndexLength = 3;
constexpr int ItemsBeforeName = 3; // the name is the 3rd item after the marker
constexpr int ItemsAfterName = 5;  // the file name is the 8th

bool FitsInt16(std::int64_t value) {
    return value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

// Reads `count` items and keeps the last; false when the file ends first.
bool SkipTo(ItemReader& reader, int count, std::string& last) {
    for (int i = 0; i < count; ++i) {
        if (!reader.Next(last))
            return false;
    }
    return true;
}

// The count item: sets LastOpponent and an empty table. False when reading stops.
bool TakeCount(modStructure& state, const std::string& item) {
    std::int64_t last = 0;
    if (!RoundDecimal(Trimmed(item), 1, last) || !FitsInt16(last))
        return false;
    state.LastOpponent = static_cast<std::int16_t>(last);
    state.Opponents.clear();
    if (last < 0)
        return false;
    state.Opponents.resize(static_cast<std::size_t>(last) + 1);
    return true;
}

// One opponent's block after its marker item. False when reading stops.
bool TakeBlock(modStructure& state, const std::string& marker, ItemReader& reader) {
    const std::string indexText =
        marker.size() > IndexStart ? marker.substr(IndexStart, IndexLength) : std::string();
    std::int64_t index = 0;
    if (!RoundDecimal(Trimmed(indexText), 0, index))
        return false;
    std::string item;
    if (!SkipTo(reader, ItemsBeforeName, item))
        return false;
    if (index < 0 || index > state.LastOpponent ||
        static_cast<std::size_t>(index) >= state.Opponents.size())
        return false;
    OpponentRow& row = state.Opponents[static_cast<std::size_t>(index)];
    row.Name = Trimmed(item);
    if (!SkipTo(reader, ItemsAfterName, item))
        return false;
    const std::size_t dot = item.find('.');
    if (dot == std::string::npos)
        return false;
    row.FileBase = item.substr(0, dot);
    return true;
}

} // namespace

void LoadOpponents(modStructure& state, platform::FileServices& files) {
    auto file = files.Open(state.OpponentFile, platform::OpenMode::ReadOnly);
    if (!file)
        return;
    ItemReader reader(**file);
    std::string item;
    if (reader.Next(item) && TakeCount(state, item)) {
        while (reader.Next(item)) {
            if (item.find(MarkerText) != std::string::npos && !TakeBlock(state, item, reader))
                break;
        }
    }
    (*file)->Close();
}

} // namespace store
