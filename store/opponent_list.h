#pragma once
// Reads the game's opponent list (data\Opponent.txt) into Opponents and LastOpponent.

#include "platform/file_services.h"
#include "store/modStructure.h"

namespace store {

void LoadOpponents(modStructure& state,
                   platform::FileServices& files = platform::SystemFileServices());

} // namespace store
