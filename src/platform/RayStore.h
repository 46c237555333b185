#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Physics.h"

// The answers of the rays cast since the physics world last changed, by their exact origin,
// direction, length and layer mask: colliders stand still between steps, so a ray asked again
// (a brain re-checking a sight line from inside another check) gets the answer it got. The world
// drops them all at each step and whenever a collider joins, leaves, is rebuilt or is placed by hand.
// With them goes the ray walk's grid of the world as it stood (RayGrid.h).
struct RayGrid;

class RayStore {
public:
    struct Answer {
        bool Hit = false;
        RaycastHit Where;
    };

    // A ray as the store knows it: the bits of its seven numbers and its mask (the same ray, not
    // merely an equal one), and where it hashes to, made once for its look-up and its keeping.
    class Ray {
    public:
        Ray(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask) {
            const float values[7] = {origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance};
            std::memcpy(words, values, sizeof values);
            std::memcpy(reinterpret_cast<char*>(words) + sizeof values, &mask, sizeof mask);
            uint64_t h = words[0] * 0x9E3779B97F4A7C15ull;
            for (int i = 1; i < 4; ++i) h = (h ^ (h >> 32) ^ words[i]) * 0x9E3779B97F4A7C15ull;
            hash = static_cast<std::size_t>(h ^ (h >> 29));
        }
        bool operator==(const Ray& o) const {
            return ((words[0] ^ o.words[0]) | (words[1] ^ o.words[1]) | (words[2] ^ o.words[2]) | (words[3] ^ o.words[3])) == 0;
        }

    private:
        friend class RayStore;
        Ray() = default;
        uint64_t words[4] = {};
        std::size_t hash = 0;
    };

    const Answer* Find(const Ray& k) const {
        if (count == 0) return nullptr;
        for (std::size_t i = k.hash & (slots.size() - 1);; i = (i + 1) & (slots.size() - 1)) {
            const Slot& s = slots[i];
            if (s.Made != made) return nullptr;
            if (s.Key == k) return &s.Kept;
        }
    }
    void Keep(const Ray& k, const Answer& answer) {
        if (2 * (count + 1) > slots.size()) Grow();
        Put(k, answer);
    }
    void Clear() {
        if (count > 0) {
            count = 0;
            if (++made == 0) {                 // a stamp seen before could come back: forget them all
                for (Slot& s : slots) s.Made = 0;
                made = 1;
            }
        }
        GridMade = false;
        CastsSinceChange = 0;
    }
    // The walk's own: the rays it walked since the world changed, and whether its grid, which it
    // keeps for the room, stands for the world as it is now.
    int CastsSinceChange = 0;
    bool GridMade = false;
    std::shared_ptr<RayGrid> Grid;

private:
    // Open addressing over a power of two of slots, a slot in use while it bears the current stamp:
    // the answers of a state go all at once with the stamp, their room kept. At most half are used.
    struct Slot {
        Ray Key;
        uint32_t Made = 0;
        Answer Kept;
    };
    void Put(const Ray& k, const Answer& answer) {
        for (std::size_t i = k.hash & (slots.size() - 1);; i = (i + 1) & (slots.size() - 1)) {
            Slot& s = slots[i];
            if (s.Made == made && !(s.Key == k)) continue;
            if (s.Made != made) ++count;
            s.Key = k;
            s.Made = made;
            s.Kept = answer;
            return;
        }
    }
    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots.size()));
        old.swap(slots);
        const uint32_t was = made;
        made = 1;
        count = 0;
        for (const Slot& s : old)
            if (s.Made == was) Put(s.Key, s.Kept);
    }

    std::vector<Slot> slots;
    std::size_t count = 0;
    uint32_t made = 1;                         // the stamp of the answers of now
};
