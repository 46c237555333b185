#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,              // newtons, over the step
    Acceleration,       // metres per second squared, over the step, whatever the mass
    Impulse,            // newton seconds, at once
    VelocityChange,     // metres per second, at once, whatever the mass
};

// Flags for Rigidbody::Constraints, combined with |; axes are the world's.
namespace Freeze {
constexpr int None = 0;
constexpr int PositionX = 1, PositionY = 2, PositionZ = 4;
constexpr int RotationX = 8, RotationY = 16, RotationZ = 32;
constexpr int Position = PositionX | PositionY | PositionZ;
constexpr int Rotation = RotationX | RotationY | RotationZ;
constexpr int All = Position | Rotation;
} // namespace Freeze

// Makes its object move under the physics world: gravity, forces, contacts. The colliders on the
// object and on children without a body of their own are its shape. A kinematic body is moved by
// its Transform (or MovePosition) and pushes dynamic bodies aside.
// The fields are read before each physics step, so changes made during a frame apply at the next
// step; velocities, sleep and teleports act at once. Forces added during a frame accumulate until
// the next step and are cleared after it.
class Rigidbody : public Component {
public:
    float Mass = 1.f;                   // kilograms
    float Drag = 0.f;                   // share of the velocity lost per second
    float AngularDrag = 0.05f;
    bool UseGravity = true;
    bool IsKinematic = false;
    int Constraints = Freeze::None;     // Freeze flags
    // Kilogram square metres about the body's own axes; with any axis 0 or less (the default) it is
    // worked out from the colliders and the mass.
    Vector3 InertiaTensor{0.f};

    Rigidbody();
    ~Rigidbody() override;

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 AngularVelocity() const;    // radians per second, world axes
    void SetAngularVelocity(const Vector3& w);
    float Speed() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);   // body axes
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from the centre, falling off to nothing at the radius (radius 0: full force at
    // any distance). A positive upwards modifier lowers the centre by that much for the direction,
    // lifting what it throws.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // Moves to the pose in the next step: a kinematic body sweeps there, pushing what is in its
    // way; a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // Places the body (and its object) at once, keeping its velocity.
    void Teleport(const Vector3& position, const Quaternion& rotation);
    Vector3 Position() const { return GetTransform().Position(); }
    Quaternion Rotation() const { return GetTransform().Rotation(); }

    // An explicitly slept body stays where it is, even in mid-air, until woken, pushed or hit.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Rigidbody>& t);

private:
    friend class PhysicsWorld;

    struct Applied {                    // the field values last given to Bullet
        float Mass = -1.f, Drag = -1.f, AngularDrag = -1.f, Step = 0.f;
        Vector3 InertiaTensor{-1.f};
        bool UseGravity = true, IsKinematic = false;
        int Constraints = -1;
    };

    PhysicsWorld* world = nullptr;
    uint32_t serial = 0;
    std::size_t listIndex = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;   // for a body without solid colliders
    std::vector<Collider*> attached;    // its colliders, triggers included
    bool inWorld = false;
    bool dirty = true;                  // its shape must be built again
    Applied applied;
    Vector3 centre{0.f};                // the Bullet body's origin in the object's frame
    Vector3 syncedPosition{0.f};        // the object pose last given to or taken from Bullet
    Quaternion syncedRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 velocityBeforeStep{0.f};
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0.f};
    Quaternion moveRotation{1.f, 0.f, 0.f, 0.f};
    // Added since the last step, in world axes.
    Vector3 force{0.f}, acceleration{0.f}, impulse{0.f}, velocityChange{0.f};
    Vector3 torque{0.f}, angularAcceleration{0.f}, angularImpulse{0.f}, angularVelocityChange{0.f};
};
