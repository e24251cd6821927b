#include "store/saved_game_list.h"

namespace store {

std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string FieldText(const std::string& field) {
    std::size_t nul = field.find('\0');
    if (nul != std::string::npos)
        return field.substr(0, nul);
    return Trimmed(field);
}

std::string FixedWidth(const std::string& text, std::size_t width) {
    std::string result = text.substr(0, width);
    result.resize(width, ' ');
    return result;
}

std::string DecimalText(std::int64_t value) { return std::to_string(value); }

std::string DecimalTextWithSignPlace(std::int64_t value) {
    return value < 0 ? DecimalText(value) : " " + DecimalText(value);
}

int MissionOfProgress(std::int32_t progress) {
    // The smallest k with progress / 4 <= k, i.e. progress <= 4k; kept within 1 to 10.
    for (int k = 1; k <= 9; ++k) {
        if (static_cast<std::int64_t>(progress) <= 4 * k)
            return k;
    }
    return 10;
}

SavedGameListEntry BuildSavedGameListEntry(const SavedGameRecord& record) {
    SavedGameListEntry entry;
    entry.TextColumn = FixedWidth(FieldText(record.ListTextA()) + " " + FieldText(record.ListTextB()),
                                  SavedGameListEntry::TextWidth);
    entry.NameColumn = FixedWidth(FieldText(record.PlayerName()), SavedGameListEntry::NameWidth);
    entry.MissionColumn = FixedWidth(DecimalText(MissionOfProgress(record.Progress())),
                                     SavedGameListEntry::MissionWidth);
    entry.MoneyColumn = FixedWidth(DecimalText(record.Money()), SavedGameListEntry::MoneyWidth);
    std::string levels;
    const LevelKind kinds[] = {LevelKind::Armor, LevelKind::Power, LevelKind::Offence};
    for (LevelKind kind : kinds) {
        if (!levels.empty())
            levels += " ";
        levels += DecimalTextWithSignPlace(record.Level(kind)) + "|" +
                  DecimalTextWithSignPlace(record.Max(kind));
    }
    entry.LevelsColumn = FixedWidth(levels, SavedGameListEntry::LevelsWidth);
    return entry;
}

void BuildSavedGameList(modStructure& state) {
    const int count = state.SavedGameCount;
    for (int n = 1; n <= count; ++n) {
        // The loader sizes the list; guard anyway so a caller's slip cannot write past it.
        if (n >= static_cast<int>(state.SavedGameList.size()) ||
            n >= static_cast<int>(state.SavedGames.size()))
            break;
        state.SavedGameList[n] = BuildSavedGameListEntry(state.SavedGames[n]);
    }
}

} // namespace store
