/*
 * Gives the local date and time, or the fixed one while it is set.
 */
#include "platform/Clock.h"

#include <ctime>
#include <optional>

namespace Clock {
namespace {
// A function-local static is built on first use, so calls during static initialization work too.
std::optional<DateTime>& Fixed() {
    static std::optional<DateTime> fixed;
    return fixed;
}
} // namespace

DateTime Now() {
    if (Fixed()) return *Fixed();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

void SetFixed(const DateTime& time) { Fixed() = time; }
void ClearFixed() { Fixed().reset(); }

} // namespace Clock
