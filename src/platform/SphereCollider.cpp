/*
 * Builds a Bullet sphere from Radius and Center, keeping the values used so that ShapeOutOfDate
 * can tell when either changes.
 */
#include "platform/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/Describe.h"

REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Describe(TypeInfo<SphereCollider>& t) {
    DescribeCollider(t);
    t.Field("Radius", &SphereCollider::Radius);
    t.Field("Center", &SphereCollider::Center);
}

Collider::MadeShape SphereCollider::MakeShape(const Vector3& scale) {
    builtRadius = Radius;
    builtCenter = Center;
    // A sphere cannot stretch: scale (1, -3, 2) with Radius 0.5 gives 1.5.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return {std::make_unique<btSphereShape>(std::abs(Radius) * largest), Center * scale};
}
