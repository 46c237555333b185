/*
 * Moves a collider in and out of its PhysicsWorld and finds the body it belongs to.
 */
#include "platform/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"

// Defined here because the unique_ptr members need Bullet's complete types, which the header only
// declares.
Collider::Collider() = default;

Collider::~Collider() {
    if (world) world->Remove(*this);
}

void Collider::OnEnable() {
    if (auto* w = GetObject().GetWorld().GetSystem<PhysicsWorld>()) w->Add(*this);
}

void Collider::OnDisable() {
    if (world) world->Remove(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The stored body counts only once placed; before that, the nearest enabled Rigidbody up the
    // parents is looked up.
    if (serial && !pending) return body;
    // Not placed yet: the body it will join.
    for (const Object* o = &GetObject(); o; o = o->GetTransform().Parent())
        for (const auto& c : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::RebuildShape() {
    shapeStale = true;
    if (world) world->Rebuild(*this);
}

Rigidbody* Collision::Body() const { return Other ? Other->AttachedRigidbody() : nullptr; }
