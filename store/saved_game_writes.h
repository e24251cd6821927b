#pragma once
// The three ways the editor changes data\savedgames.ars. A record is written in
// place; appending and removing write the new file whole beside the old one
// (data\savedgames.ars.new), push it to the disk and rename it over the old file.
// Each returns false when the work did not reach the disk whole. None shows a message.

#include "platform/file_services.h"
#include "store/modStructure.h"

namespace store {

// Writes `record` as record `number` (1 to SavedGameCount) of SavedGamesFile in
// place: the file keeps its length and every other byte.
bool WriteSavedGame(const modStructure& state, int number, const SavedGameRecord& record,
                    platform::FileServices& files = platform::SystemFileServices());

// Appends `record` as record SavedGameCount + 1, that is after the file's last whole
// record, over any tail shorter than a record. Refused once 254 saved games are there.
bool AppendSavedGame(const modStructure& state, const SavedGameRecord& record,
                     platform::FileServices& files = platform::SystemFileServices());

// Rewrites the file without record `number`: the new file is written whole beside
// the old one and then takes its place, so a failure leaves the old file as it was.
// Records after the 254th, which the loader does not hold, are carried over; a tail
// shorter than a record is dropped. Refused when it would leave no saved game.
bool RemoveSavedGame(const modStructure& state, int number,
                     platform::FileServices& files = platform::SystemFileServices());

} // namespace store
