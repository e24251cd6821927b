#include "forms/event_guard.h"

#include "forms/failure.h"

#include <cstdio>
#include <new>

namespace forms {

bool RunGuarded(const std::function<void()>& handler) noexcept {
    try {
        try {
            handler();
            return true;
        } catch (const Failure& failure) {
            ReportFailure(failure.Number(), failure.Description());
        } catch (const std::bad_alloc&) {
            ReportFailure(UnforeseenFailure, "There is not enough memory");
        } catch (const std::exception& failure) {
            ReportFailure(UnforeseenFailure, failure.what());
        } catch (...) {
            ReportFailure(UnforeseenFailure, "An unforeseen failure");
        }
    } catch (...) {
        // Even the report failed (no memory left for a box): say so where we still can.
        std::fputs("A failure could not be reported: not even its message box could be shown\n",
                   stderr);
    }
    return false;
}

} // namespace forms
