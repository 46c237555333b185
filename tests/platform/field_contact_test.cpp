// Spheres and capsules against a height field in closed form: every triangle Bullet's own test
// touches is touched, at the same point, along the same normal and as deep, for shapes standing,
// lying and leaning on flat ground, on a cell's edge and corner, and over a change of slope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "height_field.h"

namespace {

using namespace heightfield;

struct Point {
    btVector3 OnField, Normal;
    float Depth;
};
using Points = std::map<std::pair<int, int>, Point>;     // by the field's triangle

// The points a step's manifold would take: Bullet's query also answers triangles beyond the pair's
// contact breaking threshold, which the step drops.
struct Collect : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Field;
    float Reach;
    Points Found;
    Collect(const btCollisionObject* field, float reach) : Field(field), Reach(reach) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int p0, int i0,
                             const btCollisionObjectWrapper*, int p1, int i1) override {
        if (cp.getDistance() > Reach) return 0.f;
        const bool fieldFirst = w0->getCollisionObject() == Field;
        const btVector3 normal = fieldFirst ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
        const btVector3 onField = fieldFirst ? cp.m_positionWorldOnA : cp.m_positionWorldOnB;
        Found[fieldFirst ? std::pair(p0, i0) : std::pair(p1, i1)] = {onField, normal, cp.getDistance()};
        return 0.f;
    }
};

struct Case {
    const char* What;
    bool Sphere;
    btVector3 At;                // the shape's centre
    btVector3 TiltAxis;
    float TiltDegrees;
    bool Touches;
};

// A capsule of 0.3 m radius, 1.8 m tall; a sphere of 0.5 m radius.
constexpr float Radius = 0.3f, Tall = 1.8f, HalfSegment = Tall / 2.f - Radius, Ball = 0.5f;

TEST(FieldContact, ShapesOnAHeightFieldTouchItAsBulletsPerTriangleTestFinds) {
    const Case cases[] = {
        {"capsule upright, sunk 1 cm", false, {-3.1f, 2.f + Tall / 2.f - 0.01f, 1.3f}, {1, 0, 0}, 0.f, true},
        {"capsule lying across the level, one end 2 cm lower", false, {-4.5f, 2.f + Radius - 0.005f, -1.f}, {0, 0, 1}, 89.f, true},
        {"capsule leaning 30°", false, {-3.f, 2.f + Radius + HalfSegment * 0.866f - 0.008f, 0.5f}, {1, 0, 1}, 30.f, true},
        {"capsule upright on a cell edge", false, {-4.f, 2.f + Tall / 2.f - 0.01f, 1.3f}, {1, 0, 0}, 0.f, true},
        {"capsule upright on a vertex", false, {-4.f, 2.f + Tall / 2.f - 0.01f, 2.f}, {1, 0, 0}, 0.f, true},
        {"capsule upright across the change of slope", false, {0.2f, 2.f + Tall / 2.f - 0.08f, -0.7f}, {1, 0, 0}, 0.f, true},
        {"capsule lying along the slope, one end lower", false, {2.5f, 3.6f, 0.4f}, {1, 0, 0}, 80.f, true},
        {"sphere just touching the level", true, {-5.f, 2.f + Ball - 0.001f, 3.f}, {1, 0, 0}, 0.f, true},
        {"sphere 4 mm short of the level", true, {-5.f, 2.f + Ball + 0.004f, 3.f}, {1, 0, 0}, 0.f, false},
        {"sphere resting in the fold", true, {0.1f, 2.f + Ball - 0.02f, 0.9f}, {1, 0, 0}, 0.f, true},
        {"sphere on the slope", true, {3.f, 4.05f, -2.f}, {1, 0, 0}, 0.f, true},
        {"capsule half a metre over the ground", false, {-3.f, 2.f + Tall / 2.f + 0.5f, 0.f}, {1, 0, 0}, 0.f, false},
        {"sphere over the slope", true, {4.f, 6.5f, 1.f}, {1, 0, 0}, 0.f, false},
    };
    Field land;
    const btHeightfieldTerrainShape& field = land.Shape;
    btCollisionObject& ground = land.Object;

    btCapsuleShape capsule(Radius, 2.f * HalfSegment);
    btSphereShape sphere(Ball);
    Worlds worlds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        btCollisionObject shape;
        shape.setCollisionShape(c.Sphere ? static_cast<btCollisionShape*>(&sphere) : &capsule);
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(c.At);
        if (c.TiltDegrees != 0.f) pose.setRotation(btQuaternion(c.TiltAxis.normalized(), c.TiltDegrees * SIMD_RADS_PER_DEG));
        shape.setWorldTransform(pose);

        for (bool fieldFirst : {false, true}) {
            SCOPED_TRACE(fieldFirst ? "field first" : "shape first");
            const float reach = std::min(shape.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                                         field.getContactBreakingThreshold(gContactBreakingThreshold));
            Collect reference(&ground, reach), exact(&ground, reach);
            btCollisionObject* a = fieldFirst ? &ground : &shape;
            btCollisionObject* b = fieldFirst ? &shape : &ground;
            worlds.ReferenceWorld.contactPairTest(a, b, reference);
            worlds.ExactWorld.contactPairTest(a, b, exact);
            EXPECT_EQ(!reference.Found.empty(), c.Touches);
            ASSERT_EQ(exact.Found.size(), reference.Found.size());
            for (const auto& [triangle, want] : reference.Found) {
                SCOPED_TRACE(testing::Message() << "triangle " << triangle.first << "," << triangle.second);
                ASSERT_TRUE(exact.Found.count(triangle));
                const Point& got = exact.Found.at(triangle);
                EXPECT_LT((got.OnField - want.OnField).length(), 1e-3f);
                EXPECT_LT(got.Normal.angle(want.Normal) * SIMD_DEGS_PER_RAD, 0.5f);
                EXPECT_NEAR(got.Depth, want.Depth, 1e-3f);
            }
        }
    }
}

} // namespace
