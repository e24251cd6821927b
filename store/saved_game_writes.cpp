#include "store/saved_game_writes.h"

// Being written.
