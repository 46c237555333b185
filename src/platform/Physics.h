#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/MathTypes.h"

class Collider;
class Object;
class Rigidbody;

// What a ray met.
struct RaycastHit {
    Vector3 Point{0.f};
    Vector3 Normal{0.f};                // the surface's, facing the ray
    float Distance = 0.f;               // from the ray's origin
    Collider* HitCollider = nullptr;
    Object* HitObject = nullptr;        // the collider's object
    Rigidbody* HitBody = nullptr;       // the body the collider belongs to, if any
};

// Queries and settings of the current world's physics. Queries see colliders as they stood after
// the last step (or SyncTransforms), with those enabled or disabled since then already in or out.
// Rays and overlap queries never see triggers; a ray never reports a collider it starts inside.
namespace Physics {

constexpr int IgnoreRaysLayer = 2;
constexpr uint32_t AllLayers = 0xFFFFFFFFu;
constexpr uint32_t DefaultRaycastLayers = AllLayers & ~(1u << IgnoreRaysLayer);
constexpr float Infinity = std::numeric_limits<float>::infinity();

constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
             uint32_t layerMask = DefaultRaycastLayers);
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
             uint32_t layerMask = DefaultRaycastLayers);
// Every collider along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                   uint32_t layerMask = DefaultRaycastLayers);
// The colliders that touch or lie inside the sphere.
std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask = DefaultRaycastLayers);

Vector3 Gravity();
void SetGravity(const Vector3& gravity);

// The layer collision matrix (from data/physics.json, changeable in play). It is symmetric.
bool GetIgnoreLayerCollision(int layerA, int layerB);
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

// Hands transform and collider changes made since the last step to the physics world now, for a
// query that must see them before the next step.
void SyncTransforms();

} // namespace Physics
