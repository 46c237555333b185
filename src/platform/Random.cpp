#include "platform/Random.h"

#include "platform/Object.h"
#include "platform/RandomStreams.h"

#include <algorithm>
#include <random>
#include <unordered_map>

namespace {
std::mt19937& Shared() {
    static std::mt19937 generator;
    return generator;
}

uint32_t runSeed = std::mt19937::default_seed;
uint64_t seedings = 0;             // each Seed restarts every stream, even with the same seed
bool oneStream = false;

uint64_t Mix(uint64_t h, uint64_t v) {
    // splitmix64's finaliser over the running hash: cheap and well spread.
    uint64_t z = h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t HashName(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ull;        // FNV-1a
    for (const unsigned char ch : s) h = (h ^ ch) * 0x100000001b3ull;
    return h;
}

// PCG32: 16 bytes a stream, so thousands of drawing objects cost little.
struct Stream {
    uint64_t Key = 0;
    uint64_t State = 0, Increment = 1;
    uint64_t SeededFor = 0;
    bool Seeded = false;
    uint64_t Made = 0;           // objects this one has made, for their keys

    void Seed() {
        const uint64_t base = Mix(Key, runSeed);
        Increment = (Mix(base, 1) << 1) | 1u;
        State = 0;
        Next();
        State += base;
        Next();
        Seeded = true;
        SeededFor = seedings;
    }
    uint32_t Next() {
        const uint64_t old = State;
        State = old * 6364136223846793005ull + Increment;
        const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }
};

std::unordered_map<const Object*, Stream>& Streams() {
    static std::unordered_map<const Object*, Stream> streams;
    return streams;
}

// Whose code runs, innermost last; an object destroyed meanwhile leaves a null (the shared stream).
std::vector<const Object*> scopes;
const Object* currentObject = nullptr;
Stream* currentStream = nullptr;
// The stream the next draw comes from when it is known and seeded for this run: set by the first
// draw in a scope, dropped with whatever could change it (a scope, a seeding, a stream forgotten,
// the one-stream switch), so the draws after the first go straight to it.
Stream* drawing = nullptr;
uint64_t madeOutsideAnyScope = 0;

Stream& StreamOf(const Object& o) {
    auto [it, added] = Streams().try_emplace(&o);
    // An object no scene or maker keyed (made by code outside any run) is keyed by its name and
    // order of making.
    if (added) it->second.Key = Mix(HashName(o.Name), o.Serial());
    return it->second;
}

[[gnu::noinline]] uint32_t FirstDraw() {
    if (!currentObject || oneStream) return Shared()();
    if (!currentStream) currentStream = &StreamOf(*currentObject);
    if (!currentStream->Seeded || currentStream->SeededFor != seedings) currentStream->Seed();
    drawing = currentStream;
    return currentStream->Next();
}

inline uint32_t Draw() { return drawing ? drawing->Next() : FirstDraw(); }

// An unbiased draw in [0, span) for span in [1, 2^32]. The standard distributions are avoided:
// their output differs between library versions, and a seed must repeat on every build.
uint32_t Below(uint64_t span) {
    constexpr uint64_t Full = uint64_t{1} << 32;
    if (span >= Full) return Draw();
    const uint64_t limit = Full - Full % span;     // the largest multiple of span that fits
    uint64_t draw;
    do {
        draw = Draw();
    } while (draw >= limit);
    return static_cast<uint32_t>(draw % span);
}

int Offset(int a, uint32_t steps) {
    return static_cast<int>(static_cast<int64_t>(a) + steps);
}
} // namespace

void Random::Seed(uint32_t seed) {
    Shared().seed(seed);
    runSeed = seed;            // every stream reseeds at its next draw
    ++seedings;
    drawing = nullptr;
    madeOutsideAnyScope = 0;
}

namespace RandomStreams {

void KeyLoaded(const std::vector<Object*>& batch, std::string_view sceneName) {
    // Same-named siblings are told apart by their order; the counts are per parent key and name.
    drawing = nullptr;                         // a stream keyed anew is seeded anew
    std::unordered_map<uint64_t, uint64_t> seen;
    const uint64_t sceneKey = HashName(sceneName);
    for (Object* o : batch) {
        const Object* parent = o->GetTransform().Parent();
        uint64_t parentKey = sceneKey;
        if (parent) {
            auto it = Streams().find(parent);
            parentKey = it != Streams().end() ? it->second.Key : Mix(sceneKey, HashName(parent->Name));
        }
        const uint64_t path = Mix(parentKey, HashName(o->Name));
        Streams()[o] = Stream{.Key = Mix(path, seen[path]++)};
    }
}

void KeyMade(Object& root) {
    drawing = nullptr;
    uint64_t makerKey = 0, order = 0;
    if (currentObject) {
        if (!currentStream) currentStream = &StreamOf(*currentObject);
        makerKey = currentStream->Key;
        order = currentStream->Made++;
    } else {
        makerKey = 0x5eed;
        order = madeOutsideAnyScope++;
    }
    std::vector<Object*> todo{&root};
    Streams()[&root] = Stream{.Key = Mix(Mix(makerKey, order), HashName(root.Name))};
    while (!todo.empty()) {
        Object* o = todo.back();
        todo.pop_back();
        const uint64_t key = Streams()[o].Key;
        uint64_t index = 0;
        for (Object* child : o->GetTransform().Children()) {
            Streams()[child] = Stream{.Key = Mix(Mix(key, HashName(child->Name)), index++)};
            todo.push_back(child);
        }
    }
}

void ShareOneStream(bool on) {
    oneStream = on;
    drawing = nullptr;
}

void Forget(const Object& object) {
    auto it = Streams().find(&object);
    if (it == Streams().end()) return;
    if (currentStream == &it->second) currentStream = nullptr;
    if (drawing == &it->second) drawing = nullptr;
    for (const Object*& o : scopes)
        if (o == &object) o = nullptr;
    if (currentObject == &object) currentObject = nullptr;
    Streams().erase(it);
}

Scope::Scope(const Object& object) {
    scopes.push_back(&object);
    currentObject = &object;
    currentStream = nullptr;
    drawing = nullptr;
}

Scope::~Scope() {
    scopes.pop_back();
    currentObject = scopes.empty() ? nullptr : scopes.back();
    currentStream = nullptr;
    drawing = nullptr;
}

} // namespace RandomStreams

float Random::Value() {
    // 2^24 + 1 evenly spaced steps, each exact as a float, so 0 and 1 come out exactly.
    constexpr uint32_t Steps = uint32_t{1} << 24;
    return static_cast<float>(Below(Steps + 1)) / static_cast<float>(Steps);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    return Offset(a, Below(static_cast<uint64_t>(static_cast<int64_t>(b) - a)));
}

int Random::RangeInclusive(int a, int b) {
    if (b < a) return a;
    return Offset(a, Below(static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1));
}

float Random::Range(float a, float b) {
    const float value = a + (b - a) * Value();
    // Float rounding in the sum may step just past an end.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}
