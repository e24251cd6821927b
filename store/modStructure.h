#pragma once
// The state that the store, the start-up and the windows share. One object holds
// it; whoever starts the program owns it and hands it to what needs it, so a test
// can make a fresh one.

#include "platform/status.h"
#include "store/saved_game_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace store {

constexpr int SavedGamesTableSize = 256; // elements 0 to 255
constexpr int MaxSavedGames = 254;       // the loader reads at most this many

// One line of the saved-game list without its record-number prefix: five
// fixed-width, blank-padded columns, 72 characters in all.
struct SavedGameListEntry {
    static constexpr std::size_t TextWidth = 23;
    static constexpr std::size_t NameWidth = 9;
    static constexpr std::size_t MissionWidth = 3;
    static constexpr std::size_t MoneyWidth = 12;
    static constexpr std::size_t LevelsWidth = 25;

    std::string TextColumn = std::string(TextWidth, ' ');
    std::string NameColumn = std::string(NameWidth, ' ');
    std::string MissionColumn = std::string(MissionWidth, ' ');
    std::string MoneyColumn = std::string(MoneyWidth, ' ');
    std::string LevelsColumn = std::string(LevelsWidth, ' ');

    std::string Text() const {
        return TextColumn + NameColumn + MissionColumn + MoneyColumn + LevelsColumn;
    }
};

struct OpponentRow {
    std::string Name;
    std::string FileBase;

    bool operator==(const OpponentRow& other) const {
        return Name == other.Name && FileBase == other.FileBase;
    }
    bool operator!=(const OpponentRow& other) const { return !(*this == other); }
};

struct modStructure {
    std::string SettingsFile;
    std::string GamePath;
    bool GamePathMissing = false;

    // Records 1 to SavedGameCount; element 0 and those above the count are empty.
    std::vector<SavedGameRecord> SavedGames = std::vector<SavedGameRecord>(SavedGamesTableSize);
    std::int16_t SavedGameCount = 0;
    SavedGameRecord CurrentGame;
    std::int16_t CurrentGameNumber = 0;
    std::vector<SavedGameListEntry> SavedGameList; // index = record number, 0 unused

    std::string SavedGamesFile;
    // Why the last load could not read SavedGamesFile; success when it could, or when
    // the file was missing (it is then created empty).
    platform::Status SavedGamesFileRead;
    std::string OpponentFile;
    // Rows 0 to LastOpponent once a count has been read; none at program start.
    std::vector<OpponentRow> Opponents;
    std::int16_t LastOpponent = 0;

    std::int16_t SelectedSlot = 0;
    std::int16_t PlayerCar = 0;
};

} // namespace store
