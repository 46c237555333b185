/*
 * Composes world poses from local ones and turns world-space setters back into local values. Only
 * local values are authoritative; the world matrix and rotation are caches, each holding the clock
 * reading at which it was computed.
 */
#include "platform/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Object.h"
#include "platform/World.h"

// Starts at 1 so that a new transform's stamp exceeds its cache readings of 0, which forces the
// first computation.
std::uint64_t Transform::poses = 1;

Vector3 Transform::LocalEulerAngles() const { return Math::EulerAngles(localRotation); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation = Math::Euler(degrees);
    Changed();
}

bool Transform::UnchangedSince(std::uint64_t at) const {
    for (const Transform* t = this;;) {
        // An equal stamp counts as unchanged: a matrix kept at 7 holds until some transform on the
        // chain is stamped 8 or later.
        if (t->changedAt > at) return false;
        if (!t->parent) return true;
        t = &t->parent->transform;
    }
}

glm::mat4 Transform::LocalToWorld() const {
    if (UnchangedSince(matrixAt)) return worldMatrix;
    glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.f), localScale);
    worldMatrix = parent ? parent->GetTransform().LocalToWorld() * local : local;
    matrixAt = poses;
    return worldMatrix;
}

Vector3 Transform::Position() const {
    // Uses the parent's matrix, so moving this object does not make its own matrix be rebuilt
    // here.
    return parent ? parent->GetTransform().TransformPoint(localPosition) : localPosition;
}

Quaternion Transform::Rotation() const {
    if (!parent) return localRotation;
    if (UnchangedSince(rotationAt)) return worldRotation;
    worldRotation = parent->GetTransform().Rotation() * localRotation;
    rotationAt = poses;
    return worldRotation;
}

Vector3 Transform::EulerAngles() const { return Math::EulerAngles(Rotation()); }

Vector3 Transform::LossyScale() const {
    // A per-axis product that ignores rotation: a child turned 90 degrees about y under a parent
    // scaled (2, 1, 1) still reports (2, 1, 1).
    return parent ? parent->GetTransform().LossyScale() * localScale : localScale;
}

void Transform::SetPosition(const Vector3& p) {
    // Inverts the parent's matrix, so no scale up the chain may be zero.
    localPosition = parent ? parent->GetTransform().InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(const Quaternion& q) {
    const Quaternion world = glm::normalize(q);
    localRotation = parent ? glm::normalize(glm::inverse(parent->GetTransform().Rotation()) * world) : world;
    Changed();
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * glm::vec4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    // Undoes rotation only, so the length is kept.
    return glm::inverse(Rotation()) * world;
}

void Transform::SetParent(Object* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    for (Object* p = newParent; p; p = p->GetTransform().parent) {
        if (p == &owner) return;                   // a parent cannot become its own descendant
    }
    // Read before Reparent, because afterwards the same local values would resolve against the new
    // parent. Scale is not restored: under a parent scaled by 2 the object doubles in size.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    owner.GetWorld().Reparent(owner, newParent);
    if (keepWorldPose) SetPositionAndRotation(position, rotation);
}

bool Transform::IsChildOf(const Object& ancestor) const {
    for (const Object* p = parent; p; p = p->GetTransform().parent)
        if (p == &ancestor) return true;
    return false;
}
