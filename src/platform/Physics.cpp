/*
 * Forwards the free physics functions to the physics system of the current world. Each call looks
 * that system up afresh through Current, so nothing is held here between calls. Without one, an
 * error is logged and the caller gets a neutral answer: no hit, an empty list or zero gravity.
 */
#include "platform/Physics.h"

#include "platform/Log.h"
#include "platform/PhysicsWorld.h"

namespace {

PhysicsWorld* Current() {
    PhysicsWorld* physics = PhysicsWorld::Of(World::Current);
    if (!physics) Log::ProgrammingError("a physics query with no world in play");
    return physics;
}

bool ValidLayer(int layer) {
    if (layer >= 0 && layer <= 31) return true;
    Log::ProgrammingError("layer ", layer, " is outside 0..31");
    return false;
}

} // namespace

namespace Physics {

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    PhysicsWorld* p = Current();
    return p && p->Raycast(origin, direction, maxDistance, layerMask, &hit);
}

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask) {
    PhysicsWorld* p = Current();
    return p && p->Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask) {
    PhysicsWorld* p = Current();
    return p ? p->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapSphere(centre, radius, layerMask) : std::vector<Collider*>{};
}

Vector3 Gravity() {
    PhysicsWorld* p = Current();
    return p ? p->Gravity() : Vector3(0.f);
}

void SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* p = Current()) p->SetGravity(gravity);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* p = Current();
    // False also comes back when there is no world or a layer is out of range, so it does not
    // prove that the layers collide.
    return p && ValidLayer(layerA) && ValidLayer(layerB) && !p->LayersCollide(layerA, layerB);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The layers are not checked here because SetLayersCollide does so itself, and the flag is
    // inverted because it takes whether they collide.
    if (PhysicsWorld* p = Current()) p->SetLayersCollide(layerA, layerB, !ignore);
}

void SyncTransforms() {
    if (PhysicsWorld* p = Current()) p->SyncTransforms();
}

} // namespace Physics
