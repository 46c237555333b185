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

    const Answer* Find(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask) const {
        if (count == 0) return nullptr;
        const RayKey k = Key(origin, direction, maxDistance, mask);
        for (std::size_t i = Hash(k) & (slots.size() - 1);; i = (i + 1) & (slots.size() - 1)) {
            const Slot& s = slots[i];
            if (s.Made != made) return nullptr;
            if (s.Key == k) return &s.Kept;
        }
    }
    void Keep(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask, const Answer& answer) {
        if (2 * (count + 1) > slots.size()) Grow();
        Put(Key(origin, direction, maxDistance, mask), answer);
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
    // The bits of the seven numbers and the mask: the same ray, not merely an equal one.
    struct RayKey {
        uint32_t Bits[8];
        bool operator==(const RayKey& o) const { return std::memcmp(Bits, o.Bits, sizeof Bits) == 0; }
    };
    static std::size_t Hash(const RayKey& k) {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t b : k.Bits) h = (h ^ b) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    static RayKey Key(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask) {
        const float values[7] = {origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance};
        RayKey k;
        std::memcpy(k.Bits, values, sizeof values);
        k.Bits[7] = mask;
        return k;
    }

    // Open addressing over a power of two of slots, a slot in use while it bears the current stamp:
    // the answers of a state go all at once with the stamp, their room kept. At most half are used.
    struct Slot {
        RayKey Key;
        uint32_t Made = 0;
        Answer Kept;
    };
    void Put(const RayKey& k, const Answer& answer) {
        for (std::size_t i = Hash(k) & (slots.size() - 1);; i = (i + 1) & (slots.size() - 1)) {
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
