#include "store/saved_game_list.h"

#include "platform/text.h"
#include "store/mission.h"

#include <algorithm>
#include <string_view>

namespace store {

namespace {

std::string_view FieldView(std::string_view field) {
    // A loop over a dozen bytes costs less than a call to the library's search.
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\0')
            return field.substr(0, i);
    }
    return platform::TrimmedView(field, platform::Spaces);
}

// Fills a column of the list in place: blanks to its width, then texts from the left,
// cut at the width. The entry's columns keep their storage from one build to the next.
// The texts are a few bytes each, so they are copied a byte at a time: a call to copy
// them would cost more than the copy.
class ColumnWriter {
public:
    ColumnWriter(std::string& column, std::size_t width) {
        if (column.size() == width)
            std::fill_n(column.data(), width, ' ');
        else
            column.assign(width, ' ');
        at_ = column.data();
        end_ = at_ + width;
    }

    void Put(std::string_view text) {
        for (const char c : text) {
            if (at_ == end_)
                return;
            *at_++ = c;
        }
    }

    void Put(char c) {
        if (at_ != end_)
            *at_++ = c;
    }

    void PutNumber(std::int32_t value) {
        platform::DecimalBuffer digits;
        Put(platform::DecimalView(value, digits));
    }

    void PutNumberWithSignPlace(std::int32_t value) {
        if (value >= 0)
            Put(' ');
        PutNumber(value);
    }

private:
    char* at_;
    char* end_;
};

} // namespace

std::string FieldText(const std::string& field) {
    return std::string(FieldView(field));
}

void FillSavedGameListEntry(const SavedGameRecord& record, SavedGameListEntry& entry) {
    ColumnWriter text(entry.TextColumn, SavedGameListEntry::TextWidth);
    text.Put(FieldView(record.ListTextA()));
    text.Put(' ');
    text.Put(FieldView(record.ListTextB()));
    ColumnWriter(entry.NameColumn, SavedGameListEntry::NameWidth)
        .Put(FieldView(record.PlayerName()));
    ColumnWriter(entry.MissionColumn, SavedGameListEntry::MissionWidth)
        .PutNumber(MissionOfProgress(record.Progress()));
    ColumnWriter(entry.MoneyColumn, SavedGameListEntry::MoneyWidth).PutNumber(record.Money());
    ColumnWriter levels(entry.LevelsColumn, SavedGameListEntry::LevelsWidth);
    const LevelKind kinds[] = {LevelKind::Armor, LevelKind::Power, LevelKind::Offence};
    for (LevelKind kind : kinds) {
        if (kind != kinds[0])
            levels.Put(' ');
        levels.PutNumberWithSignPlace(record.Level(kind));
        levels.Put('|');
        levels.PutNumberWithSignPlace(record.Max(kind));
    }
}

SavedGameListEntry BuildSavedGameListEntry(const SavedGameRecord& record) {
    SavedGameListEntry entry;
    FillSavedGameListEntry(record, entry);
    return entry;
}

void BuildSavedGameList(modStructure& state) {
    const int count = state.SavedGameCount;
    for (int n = 1; n <= count; ++n) {
        // The loader sizes the list; guard anyway so a caller's slip cannot write past it.
        if (n >= static_cast<int>(state.SavedGameList.size()) ||
            n >= static_cast<int>(state.SavedGames.size()))
            break;
        const auto at = static_cast<std::size_t>(n);
        FillSavedGameListEntry(state.SavedGames[at], state.SavedGameList[at]);
    }
}

} // namespace store
