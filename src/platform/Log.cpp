/*
 * Sends both kinds of log line through Emit, which hands them to the installed sink or, when the
 * sink is empty, prints them to stderr.
 */
#include "platform/Log.h"

#include <cstdio>

namespace Log {
namespace {
// A function-local static is built on first use, so logging works even during another file's
// static initialisation.
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

void Emit(std::string_view line, bool programmingError) {
    if (CurrentSink()) {
        CurrentSink()(line, programmingError);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
} // namespace

void Line(std::string_view line) { Emit(line, false); }
void ErrorLine(std::string_view line) { Emit(line, true); }
void SetSink(Sink sink) { CurrentSink() = std::move(sink); }

} // namespace Log
