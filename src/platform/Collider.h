#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/PhysicsMaterial.h"

class btCollisionObject;
class btCollisionShape;
class PhysicsWorld;
class Rigidbody;

// A shape in the physics world. A collider with a Rigidbody on its object or on a parent moves with
// that body (the nearest one); without one it is static. A trigger reports overlaps and pushes
// nothing. Colliders join the world when enabled and leave it at once when disabled or destroyed.
// Engine classes derive from it (box, sphere, capsule, mesh, terrain); game classes never do.
class Collider : public Component {
public:
    bool IsTrigger = false;
    PhysicsMaterial Material;           // read as its contacts are made, each step

    Collider();
    ~Collider() override;

    int Layer() const { return GetObject().Layer(); }
    const std::string& Tag() const { return GetObject().Tag; }
    Rigidbody* AttachedRigidbody() const;         // nullptr for a static collider
    bool InWorld() const { return serial != 0; }

    // Builds the shape again now, for shapes that read data the collider does not copy (a terrain's
    // heights): call it after editing that data in place, and after replacing its storage, before
    // the next physics step or query.
    void RebuildShape();

    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;

protected:
    struct MadeShape {
        std::unique_ptr<btCollisionShape> Shape;  // nullptr: nothing to collide with yet
        Vector3 Offset{0.f};                      // the shape's origin in the object's frame, scaled
    };
    // The shape at the object's lossy scale. Bullet shapes that do not copy their data (height
    // fields, triangle meshes) read storage that the subclass owns and keeps alive while the shape
    // lives; the world drops the old shape before asking for a new one.
    virtual MadeShape MakeShape(const Vector3& lossyScale) = 0;
    // True when the fields the last shape was made from have changed (checked before each step).
    virtual bool ShapeOutOfDate() const { return false; }

    template <typename T> static void DescribeCollider(TypeInfo<T>& t);

private:
    friend class PhysicsWorld;

    PhysicsWorld* world = nullptr;
    Rigidbody* body = nullptr;                    // the body it is part of, once placed
    uint32_t serial = 0;                          // this stay in the world; 0 when out of it
    std::size_t listIndex = 0;
    bool pending = false;                         // joined, not yet placed
    bool shapeStale = true;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;    // static and trigger colliders
    bool objectInWorld = false;
    Vector3 offset{0.f};
    // What the placement was made from, to notice changes.
    Vector3 builtScale{1.f};
    Object* builtParent = nullptr;                // the chain of parents, by its two ends and length
    Object* builtRoot = nullptr;
    int builtDepth = 0;
    int builtLayer = 0;
    bool builtTrigger = false;
    // The object's pose last given to Bullet.
    Vector3 syncedPosition{0.f};
    Quaternion syncedRotation{1.f, 0.f, 0.f, 0.f};
    // In a compound body: the child's index and pose relative to the body's object.
    int childIndex = -1;
    Vector3 childPosition{0.f};
    Quaternion childRotation{1.f, 0.f, 0.f, 0.f};
};

// One point where two colliders touch.
struct ContactPoint {
    Vector3 Point{0.f};                 // world space
    Vector3 Normal{0.f};                // from the other collider towards the receiver's
    float Separation = 0.f;             // negative while the shapes overlap
};

// What OnCollisionEnter and OnCollisionExit receive, seen from the receiver: the other collider,
// the receiver's own collider that touched it, and (on entry) how they met.
struct Collision {
    Collider* Other = nullptr;
    Collider* Own = nullptr;
    Vector3 RelativeVelocity{0.f};      // the other's velocity minus the receiver's, as they met
    Vector3 Impulse{0.f};               // what the step applied to the receiver at the contact
    std::vector<ContactPoint> Contacts; // empty on exit

    Object& GetObject() const { return Other->GetObject(); }   // the other's object
    Rigidbody* Body() const;                                     // the other's body, if any
    const std::string& Tag() const { return Other->Tag(); }
    int Layer() const { return Other->Layer(); }
};

template <typename T> void Collider::DescribeCollider(TypeInfo<T>& t) {
    t.Field("IsTrigger", static_cast<bool T::*>(&Collider::IsTrigger));
    t.Field("Material", static_cast<PhysicsMaterial T::*>(&Collider::Material));
}
