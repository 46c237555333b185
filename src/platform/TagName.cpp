#include "platform/TagName.h"

#include <mutex>
#include <ostream>
#include <unordered_set>

const std::string& TagName::Intern(std::string_view s) {
    static const std::string empty;
    if (s.empty()) return empty;
    // The set's elements never move, so the pointers handed out stay good; loading may run off
    // the main thread.
    static std::mutex guard;
    static std::unordered_set<std::string> texts;
    const std::lock_guard<std::mutex> lock(guard);
    std::string key(s);
    auto it = texts.find(key);
    if (it == texts.end()) it = texts.insert(std::move(key)).first;
    return *it;
}

std::ostream& operator<<(std::ostream& out, const TagName& tag) { return out << tag.Text(); }
