#include "store/opponent_list.h"

// Being written.
