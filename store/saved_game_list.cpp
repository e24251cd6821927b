#include "store/saved_game_list.h"

// Being written.
