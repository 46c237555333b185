/*
 * Builds a Bullet capsule from the collider's fields and the object's scale, and records those
 * fields so that ShapeOutOfDate can notice later edits.
 */
#include "platform/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/Describe.h"
#include "platform/Log.h"

REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& t) {
    DescribeCollider(t);
    t.Field("Radius", &CapsuleCollider::Radius);
    t.Field("Height", &CapsuleCollider::Height);
    t.Field("Direction", &CapsuleCollider::Direction);
    t.Field("Center", &CapsuleCollider::Center);
}

Collider::MadeShape CapsuleCollider::MakeShape(const Vector3& scale) {
    builtRadius = Radius;
    builtHeight = Height;
    // Keeps the value as given, not the corrected axis, so an invalid direction does not look like
    // a new change at every check.
    builtDirection = Direction;
    builtCenter = Center;
    int axis = Direction;
    if (axis < 0 || axis > 2) {
        Log::ProgrammingError("the capsule on \"", GetObject().Name, "\" has direction ", Direction,
                              "; it is 0 (x), 1 (y) or 2 (z)");
        axis = 1;
    }
    const Vector3 s = glm::abs(scale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::abs(Radius) * across;
    // With Radius 0.5, Height 2 along y and scale (1, 3, 2), radius is 1 and between is 6 - 2 = 4.
    // A height below the diameter leaves a sphere.
    const float between = std::max(0.f, std::abs(Height) * s[axis] - 2.f * radius);   // Bullet's height: the cylinder
    std::unique_ptr<btCollisionShape> shape;
    if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(radius, between);
    else if (axis == 1) shape = std::make_unique<btCapsuleShape>(radius, between);
    else shape = std::make_unique<btCapsuleShapeZ>(radius, between);
    return {std::move(shape), Center * scale};
}
