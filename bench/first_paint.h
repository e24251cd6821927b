#pragma once
// What the two programs of the launch benchmark share: once the first window has
// painted, the program prints the steady clock's time on standard output and ends at
// once, so that the benchmark measures from its launch to its first paint.

namespace bench {

// Call before the first window is shown, with the application object made.
void EndAtFirstPaint();

} // namespace bench
