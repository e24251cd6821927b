#pragma once
// The system's font configuration, read ahead of the first window.

#include <memory>

namespace app {

// On Linux the toolkit finds its fonts through fontconfig, whose first use reads the
// system's XML font configuration: about a fifth of the program's start, and needing
// nothing of it. This reads it on a thread of its own from the launch on, beside the
// toolkit's own start; Wait (or the end of this object) waits for it, and comes before
// the first font is used, so the toolkit never reads the configuration a second time
// alongside. The configuration is the system's, as the toolkit would read it. Elsewhere
// there is nothing to read ahead.
class FontConfigReading {
public:
    FontConfigReading();
    ~FontConfigReading();
    FontConfigReading(const FontConfigReading&) = delete;
    FontConfigReading& operator=(const FontConfigReading&) = delete;

    void Wait();

private:
    struct Reading;
    std::unique_ptr<Reading> reading_;
};

} // namespace app
