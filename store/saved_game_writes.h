#pragma once
// The three ways the editor changes data\savedgames.ars. Each opens the file, does
// its work and closes it; each returns false (and leaves the saved games on disk
// as they were) when the work did not reach the disk whole. None shows a message.

#include "platform/file_services.h"
#include "store/modStructure.h"

namespace store {

// Writes `record` as record `number` of SavedGamesFile in place.
bool WriteSavedGame(const modStructure& state, int number, const SavedGameRecord& record,
                    platform::FileServices& files = platform::SystemFileServices());

// Appends `record` as record SavedGameCount + 1 (over any tail shorter than a record).
bool AppendSavedGame(const modStructure& state, const SavedGameRecord& record,
                     platform::FileServices& files = platform::SystemFileServices());

// Rewrites the file without record `number`: the new file is written whole beside
// the old one and then takes its place, so a failure leaves the old file as it was.
// Records after the 254th, which the loader does not hold, are carried over.
bool RemoveSavedGame(const modStructure& state, int number,
                     platform::FileServices& files = platform::SystemFileServices());

} // namespace store
