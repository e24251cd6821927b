#include "store/opponent_list.h"

#include "platform/text.h"
#include "store/decimal_number.h"
#include "store/item_reader.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace store {
namespace {

// Of each item the reader keeps this many bytes, far more than a count, an index, a
// name or a file name needs: a longer name or file base is cut, a longer count is no
// number. Memory stays small whatever size an item has.
constexpr std::size_t KeptItemLength = 4096;
// Of the file the reader reads this many bytes at most, and takes the list as one that
// ends there. A real list holds some tens of kilobytes; far above that, a file of a
// thousand times more bytes, a sparse one or one that never ends (a link to
// /proc/self/pagemap calls itself a regular file) costs milliseconds, not minutes.
constexpr std::uint64_t ReadLimit = 4ull << 20;
// Watched in whole items: the marker text, and the dot that ends a file base.
const std::vector<std::string> WatchedTexts = {"// Opponent", "."};
constexpr std::size_t HoldsMarker = 0;
constexpr std::size_t HoldsDot = 1;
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
bool SkipTo(ItemReader& reader, int count, Item& last) {
    for (int i = 0; i < count; ++i) {
        if (!reader.Next(last))
            return false;
    }
    return true;
}

// The count item: sets LastOpponent and an empty table. False when reading stops; a
// count longer than the kept bytes counts as no number.
bool TakeCount(modStructure& state, const Item& item) {
    std::int64_t last = 0;
    if (item.cut || !RoundDecimal(platform::TrimmedView(item.text), 1, last) || !FitsInt16(last))
        return false;
    state.LastOpponent = static_cast<std::int16_t>(last);
    state.Opponents.clear();
    if (last < 0)
        return false;
    state.Opponents.resize(static_cast<std::size_t>(last) + 1);
    return true;
}

// One opponent's block after its marker item, which `item` holds on entry and is then
// read over. False when reading stops.
bool TakeBlock(modStructure& state, ItemReader& reader, Item& item) {
    const std::string_view indexText = item.text.size() > IndexStart
                                           ? item.text.substr(IndexStart, IndexLength)
                                           : std::string_view();
    std::int64_t index = 0;
    if (!RoundDecimal(platform::TrimmedView(indexText), 0, index))
        return false;
    if (!SkipTo(reader, ItemsBeforeName, item))
        return false;
    if (index < 0 || index > state.LastOpponent ||
        static_cast<std::size_t>(index) >= state.Opponents.size())
        return false;
    OpponentRow& row = state.Opponents[static_cast<std::size_t>(index)];
    row.Name = platform::TrimmedView(item.text);
    if (!SkipTo(reader, ItemsAfterName, item) || !item.Holds(HoldsDot))
        return false;
    // A dot past the kept bytes leaves the whole kept text as the file base.
    row.FileBase = item.text.substr(0, item.text.find('.'));
    return true;
}

} // namespace

void LoadOpponents(modStructure& state, platform::FileServices& files) {
    auto file = files.Open(state.OpponentFile, platform::OpenMode::ReadOnly);
    if (!file)
        return;
    ItemReader reader(**file, KeptItemLength, ReadLimit, WatchedTexts);
    Item item;
    if (reader.Next(item) && TakeCount(state, item)) {
        while (reader.Next(item)) {
            if (item.Holds(HoldsMarker) && !TakeBlock(state, reader, item))
                break;
        }
    }
    (void)(*file)->Close(); // only read
}

} // namespace store
