#include "platform/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/BulletMath.h"
#include "platform/Describe.h"

REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Describe(TypeInfo<BoxCollider>& t) {
    DescribeCollider(t);
    t.Field("Size", &BoxCollider::Size);
    t.Field("Center", &BoxCollider::Center);
}

Collider::MadeShape BoxCollider::MakeShape(const Vector3& scale) {
    builtSize = Size;
    builtCenter = Center;
    const Vector3 half = glm::abs(Size * scale) * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps its margin inside the box; a thin box (a zero-thickness gate) gets a thin margin.
    box->setMargin(std::min({0.04f, half.x, half.y, half.z}));
    return {std::move(box), Center * scale};
}
