#pragma once
#include <cstdint>
#include <vector>

#include "platform/MathTypes.h"

class Object;

// Where an object stands: its pose relative to its parent, and the parent-child tree. The world
// pose is composed on demand from the chain of parents, and kept until a pose or parent on that
// chain changes: each transform stamps its own changes, and a read checks the stamps up the chain,
// so whatever moves elsewhere leaves the kept pose standing.
class Transform {
public:
    explicit Transform(Object& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalScale() const { return localScale; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(const Vector3& p) {
        localPosition = p;
        Changed();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation = glm::normalize(q);
        Changed();
    }
    void SetLocalEulerAngles(const Vector3& degrees);
    void SetLocalScale(const Vector3& s) {
        localScale = s;
        Changed();
    }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Math::UpOf(Rotation()); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    glm::mat4 LocalToWorld() const;

    Object* Parent() const { return parent; }
    const std::vector<Object*>& Children() const { return children; }
    // Re-parents the object; with keepWorldPose the object stays where it is in the world.
    void SetParent(Object* newParent, bool keepWorldPose = true);
    bool IsChildOf(const Object& ancestor) const;

private:
    friend class World;
    // Every change of a pose or parent takes the next count of the clock, stamped on the transform
    // changed (for a new parent, on the child).
    void Changed() { changedAt = ++poses; }
    // Whether nothing on the chain from here up has changed since the clock read `at`.
    bool UnchangedSince(std::uint64_t at) const;

    static std::uint64_t poses;          // the clock: changes of any pose or parent so far
    Object& owner;
    Object* parent = nullptr;
    std::vector<Object*> children;
    Vector3 localPosition{0.f};
    Quaternion localRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale{1.f};
    std::uint64_t changedAt = poses;             // the clock at this transform's last change
    mutable glm::mat4 worldMatrix{1.f};          // LocalToWorld as of the clock beside it
    mutable Quaternion worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable std::uint64_t matrixAt = 0, rotationAt = 0;
};
