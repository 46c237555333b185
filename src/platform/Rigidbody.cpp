/*
 * Passes motion requests for one object to its Bullet body and reads the body's state back.
 * Velocity and sleep act directly on the body; without one, setters do nothing and getters give
 * zero. Forces, torques and target poses are only stored in members, for the physics world to use
 * at a step. Enabling registers the component with the world's PhysicsWorld, while disabling or
 * destroying it takes it out again through the world pointer.
 */
#include "platform/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/BulletMath.h"
#include "platform/Describe.h"
#include "platform/PhysicsWorld.h"

REGISTER_COMPONENT(Rigidbody);

void Rigidbody::Describe(TypeInfo<Rigidbody>& t) {
    t.Field("Mass", &Rigidbody::Mass);
    t.Field("Drag", &Rigidbody::Drag);
    t.Field("AngularDrag", &Rigidbody::AngularDrag);
    t.Field("UseGravity", &Rigidbody::UseGravity);
    t.Field("IsKinematic", &Rigidbody::IsKinematic);
    t.Field("Constraints", &Rigidbody::Constraints);
    t.Field("InertiaTensor", &Rigidbody::InertiaTensor);
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world) world->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (auto* w = GetObject().GetWorld().GetSystem<PhysicsWorld>()) w->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world) world->Remove(*this);
}

Vector3 Rigidbody::Velocity() const { return body ? ToGlm(body->getLinearVelocity()) : Vector3(0.f); }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!body) return;
    body->setLinearVelocity(ToBullet(v));
    // Bullet does not move a sleeping body, so a velocity other than zero must also wake it.
    // Setting zero leaves a sleeper asleep.
    if (v != Vector3(0.f)) body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const { return body ? ToGlm(body->getAngularVelocity()) : Vector3(0.f); }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!body) return;
    body->setAngularVelocity(ToBullet(w));
    if (w != Vector3(0.f)) body->activate(true);
}

float Rigidbody::Speed() const { return glm::length(Velocity()); }

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    // Each mode has its own sum, since the modes differ in whether mass and step length count.
    // They can be combined only at the step, when both are known.
    switch (mode) {
    case ForceMode::Force: force += f; break;
    case ForceMode::Acceleration: acceleration += f; break;
    case ForceMode::Impulse: impulse += f; break;
    case ForceMode::VelocityChange: velocityChange += f; break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(Rotation() * f, mode); }

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: torque += t; break;
    case ForceMode::Acceleration: angularAcceleration += t; break;
    case ForceMode::Impulse: angularImpulse += t; break;
    case ForceMode::VelocityChange: angularVelocityChange += t; break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) { AddTorque(Rotation() * t, mode); }

void Rigidbody::AddExplosionForce(float strength, const Vector3& centre, float radius, float upwardsModifier, ForceMode mode) {
    // Distance to the nearest point of the body's bounds, so a big hull near a blast feels it fully.
    Vector3 mid = Position(), lo = mid, hi = mid;
    // Without a body in the world the bounds shrink to the object's position, and the distance is
    // measured to that point.
    if (body && inWorld) {
        mid = ToGlm(body->getCenterOfMassPosition());
        btVector3 a, b;
        body->getAabb(a, b);
        lo = ToGlm(a);
        hi = ToGlm(b);
    }
    const float distance = glm::length(glm::clamp(centre, lo, hi) - centre);
    if (radius > 0.f && distance >= radius) return;
    // With strength 500, radius 10 and distance 4 the share is 0.6 and the push 300. A centre
    // inside the bounds clamps to itself, so its distance is 0 and its share 1.
    const float share = radius > 0.f ? 1.f - distance / radius : 1.f;
    Vector3 away = mid - (centre - Vector3(0.f, upwardsModifier, 0.f));
    // A centre that coincides with the middle leaves no direction to normalize, so the push goes
    // straight up.
    away = glm::dot(away, away) > 1e-12f ? glm::normalize(away) : Vector3(0.f, 1.f, 0.f);
    AddForce(away * (strength * share), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    movePosition = position;
    hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    moveRotation = glm::normalize(rotation);
    hasMoveRotation = true;
}

void Rigidbody::Teleport(const Vector3& position, const Quaternion& rotation) {
    // A move still waiting for the next step would carry the body away from its new place.
    hasMovePosition = hasMoveRotation = false;
    if (world) world->Teleport(*this, position, rotation);
    else GetTransform().SetPositionAndRotation(position, rotation);
}

void Rigidbody::Sleep() {
    if (!body) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    if (!IsKinematic) body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body && !IsKinematic) body->activate(true);
}

bool Rigidbody::IsSleeping() const { return body && body->getActivationState() == ISLAND_SLEEPING; }
