#include "store/record_file.h"

// Being written.
