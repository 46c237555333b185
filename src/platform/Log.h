#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

// The engine's log: plain lines on stderr, no levels, no file. A programming error (a name that no
// method answers, a broken wiring) is a separate kind of line so that the test harness can fail a
// test that produced one.
namespace Log {

using Sink = std::function<void(std::string_view line, bool programmingError)>;

void Line(std::string_view line);
void ErrorLine(std::string_view line);

// Replaces where lines go (the harness captures them); an empty sink restores stderr.
void SetSink(Sink sink);

template <typename... Args> std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <typename... Args> void Write(const Args&... args) { Line(Concat(args...)); }

// Logs "programming error: ..." for a mistake in code or data wiring that play can survive.
template <typename... Args> void ProgrammingError(const Args&... args) {
    ErrorLine(Concat("programming error: ", args...));
}

} // namespace Log
