#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/MathTypes.h"
#include "platform/Physics.h"

// The answers of the rays cast since the physics world last changed, by their exact origin,
// direction, length and layer mask: colliders stand still between steps, so a ray asked again
// (a brain re-checking a sight line from inside another check) gets the answer it got. The world
// drops them all at each step and whenever a collider joins, leaves, is rebuilt or is placed by hand.
// With them goes the ray walk's grid of the world as it stood (RayGrid, PhysicsWorld.cpp).
struct RayGrid;

class RayStore {
public:
    struct Answer {
        bool Hit = false;
        RaycastHit Where;
    };

    const Answer* Find(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask) const {
        if (answers.empty()) return nullptr;
        const auto it = answers.find(Key(origin, direction, maxDistance, mask));
        return it == answers.end() ? nullptr : &it->second;
    }
    void Keep(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask, const Answer& answer) {
        answers[Key(origin, direction, maxDistance, mask)] = answer;
    }
    void Clear() {
        if (!answers.empty()) answers.clear();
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
    struct RayKeyHash {
        std::size_t operator()(const RayKey& k) const {
            uint64_t h = 1469598103934665603ull;
            for (uint32_t b : k.Bits) h = (h ^ b) * 1099511628211ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    static RayKey Key(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask) {
        const float values[7] = {origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance};
        RayKey k;
        std::memcpy(k.Bits, values, sizeof values);
        k.Bits[7] = mask;
        return k;
    }

    std::unordered_map<RayKey, Answer, RayKeyHash> answers;
};
