#include "store/load_saved_games.h"

// Being written.
