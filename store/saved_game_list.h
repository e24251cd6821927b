#pragma once
// The five columns of a saved-game list line, and the rules they share with the editor.

#include "store/modStructure.h"

#include <cstdint>
#include <string>

namespace store {

// Text before the first NUL; with no NUL, the whole field trimmed of blanks.
std::string FieldText(const std::string& field);

SavedGameListEntry BuildSavedGameListEntry(const SavedGameRecord& record);
// The same into an existing entry, reusing its columns' storage.
void FillSavedGameListEntry(const SavedGameRecord& record, SavedGameListEntry& entry);
// Rebuilds entries 1 to SavedGameCount of SavedGameList from SavedGames.
void BuildSavedGameList(modStructure& state);

} // namespace store
