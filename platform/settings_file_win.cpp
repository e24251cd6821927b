// Filled in by the start-up work.
