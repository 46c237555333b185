#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

class Object;

// Every object draws its dice from a stream of its own, so adding an object to a scene (or a
// spawner making one more) leaves everyone else's draws as they were. The engine marks whose code
// runs with a Scope around each call it makes into a component; draws made outside any scope
// (scene building, tools, tests driving code directly) come from the shared stream.
//
// A stream is seeded from the run's seed and the object's key. A scene object's key is its path in
// the scene (names, and the count of same-named siblings before it); a made object's key comes
// from its maker's key and how many objects that maker has made, so spawning draws no dice.
namespace RandomStreams {

void KeyLoaded(const std::vector<Object*>& batch, std::string_view sceneName);
void KeyMade(Object& root);
void Forget(const Object& object);

// While on, every draw comes from the shared stream, whoever's code runs: for tests that steer a
// rule's next draws by seeding the shared stream just before it falls due.
void ShareOneStream(bool on);

class Scope {
public:
    explicit Scope(const Object& object);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

} // namespace RandomStreams
