// Boxes, convex hulls and compounds of them against a height field: for a sensor and a body, the
// deepest point, its normal and its depth are those of Bullet's GJK per triangle, for shapes flat, tilted,
// over a cell's edge and corner, across a change of slope, sunk past their margins, just touching
// and clear of the ground. Bullet gives a point per triangle, these tests up to four per shape, so
// the sets are compared by their deepest point (by its place too where one corner alone is lowest)
// and every point kept against Bullet's on its triangle; a shape resting flat keeps four points. A
// box body left on the level and on the slope stays where it settled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "height_field.h"

namespace {

using namespace heightfield;

// The points by the compound's child they belong to (-1 for a shape of its own).
std::map<int, std::vector<FieldPoint>> ByChild(const std::vector<FieldPoint>& found) {
    std::map<int, std::vector<FieldPoint>> points;
    for (const FieldPoint& p : found) points[p.Child].push_back(p);
    return points;
}

const FieldPoint& Deepest(const std::vector<FieldPoint>& points) {
    return *std::min_element(points.begin(), points.end(), [](const FieldPoint& a, const FieldPoint& b) { return a.Depth < b.Depth; });
}

enum class Kind { Box, Hull, Pair };

struct Case {
    const char* What;
    Kind Shape;
    float X, Z;                  // where the lowest corner of the shape's core goes (its centre when level)
    btVector3 TiltAxis;
    float TiltDegrees;
    float Sunk;                  // how far the lowest point is below the ground under it
    bool Touches;
    bool OneLowest;              // a single corner lowest, so Bullet's point is that corner's
    bool Four;                   // resting flat: four points kept
};

// A tank's hull box; a hull tapering to the top (a turret), with the margin mesh hulls get.
const btVector3 HalfBox(1.2f, 0.7f, 2.3f);

btConvexHullShape Tapered() {
    btConvexHullShape hull;
    for (int i = 0; i < 8; ++i) {
        const float w = i & 4 ? 0.6f : 1.f;
        hull.addPoint(btVector3(i & 1 ? w : -w, i & 4 ? 0.5f : -0.5f, i & 2 ? 1.4f * w : -1.4f * w), false);
    }
    hull.recalcLocalAabb();
    hull.setMargin(0.01f);
    return hull;
}

// The lowest point of the shape's core under pose, and the margin round it.
btVector3 LowestCorner(const btCollisionShape& shape, const btTransform& pose, float& margin) {
    std::vector<btVector3> corners;
    const auto add = [&](const btCollisionShape& s, const btTransform& at) {
        if (s.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithoutMargin();
            for (int i = 0; i < 8; ++i) corners.push_back(at(btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z())));
        } else {
            const auto& hull = static_cast<const btConvexHullShape&>(s);
            for (int i = 0; i < hull.getNumPoints(); ++i) corners.push_back(at(hull.getScaledPoint(i)));
        }
        margin = s.getMargin();
    };
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) add(*compound.getChildShape(i), pose * compound.getChildTransform(i));
    } else {
        add(shape, pose);
    }
    return *std::min_element(corners.begin(), corners.end(), [](const btVector3& a, const btVector3& b) { return a.y() < b.y(); });
}

TEST(FieldHullContact, BoxesAndHullsOnAHeightFieldMeetItAsBulletsPerTriangleTestDoes) {
    const Case cases[] = {
        {"box flat on the level, sunk 1 cm", Kind::Box, -4.f, 0.f, {1, 0, 0}, 0.f, 0.01f, true, false, true},
        {"box flat, just touching: sunk 1 mm", Kind::Box, -4.5f, 1.f, {1, 0, 0}, 0.f, 0.001f, true, false, true},
        {"box flat, a corner 7 mm short of a cell's diagonal", Kind::Box, -5.7f, 0.79f, {1, 0, 0}, 0.f, 0.001f, true, false, true},
        {"box flat, 2 mm over the level", Kind::Box, -4.5f, 1.f, {1, 0, 0}, 0.f, -0.002f, false, false, false},
        {"box flat, sunk 6 cm, past its margin", Kind::Box, -5.f, -3.f, {1, 0, 0}, 0.f, 0.06f, true, false, true},
        {"box tilted, a corner sunk 1 cm", Kind::Box, -4.3f, 0.7f, {1, 0, 1}, 8.f, 0.01f, true, true, false},
        {"box tilted, its corner on a cell edge", Kind::Box, -4.f, 0.7f, {1, 0, 1}, 8.f, 0.01f, true, true, false},
        {"box tilted, its corner on a vertex", Kind::Box, -4.f, 2.f, {1, 0, 1}, 8.f, 0.01f, true, true, false},
        {"box tilted, its corner on the slope by the fold", Kind::Box, 0.3f, 0.5f, {1, 0, 1}, 8.f, 0.01f, true, true, false},
        {"box tilted, its lowest corner past the field's edge", Kind::Box, -8.15f, 0.7f, {1, 0, 1}, 8.f, 0.01f, true, false, false},
        {"long box, one end sunk through the level", Kind::Box, -3.f, -1.f, {1, 0, 1}, 6.f, 0.07f, true, true, false},
        {"box pitched over the fold", Kind::Box, -0.5f, 0.f, {0, 0, 1}, 13.f, 0.01f, true, false, false},
        {"box lying along the slope", Kind::Box, 3.f, -1.5f, {0, 0, 1}, 26.565f, 0.01f, true, false, false},
        {"box half a metre over the level", Kind::Box, -4.f, 0.f, {1, 0, 0}, 0.f, -0.5f, false, false, false},
        {"hull flat on the level, sunk 5 mm", Kind::Hull, -5.f, 2.f, {1, 0, 0}, 0.f, 0.005f, true, false, true},
        {"hull tilted, a corner sunk 5 mm", Kind::Hull, -3.3f, -2.1f, {1, 0, 2}, 10.f, 0.005f, true, true, false},
        {"hull tilted on the slope", Kind::Hull, 4.3f, 1.1f, {1, 0, 2}, 10.f, 0.005f, true, true, false},
        {"compound of a box and a hull, rolled", Kind::Pair, -3.f, 0.f, {0, 0, 1}, 3.f, 0.01f, true, false, false},
    };
    Field land;
    btBoxShape box(HalfBox);
    box.setMargin(0.04f);
    btConvexHullShape hull = Tapered();
    btCompoundShape pair;
    btTransform left, right;
    left.setIdentity();
    left.setOrigin(btVector3(-1.8f, 0.2f, 0.f));
    right.setIdentity();
    right.setOrigin(btVector3(1.8f, 0.f, 0.f));
    btBoxShape small(btVector3(0.6f, 0.7f, 1.f));
    small.setMargin(0.04f);
    pair.addChildShape(left, &small);
    pair.addChildShape(right, &hull);

    Worlds worlds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        btCollisionShape* shape = c.Shape == Kind::Box ? static_cast<btCollisionShape*>(&box) : c.Shape == Kind::Hull ? static_cast<btCollisionShape*>(&hull) : &pair;
        btTransform pose;
        pose.setIdentity();
        if (c.TiltDegrees != 0.f) pose.setRotation(btQuaternion(c.TiltAxis.normalized(), c.TiltDegrees * SIMD_RADS_PER_DEG));
        float margin = 0.f;
        const btVector3 low = LowestCorner(*shape, pose, margin);
        // Level shapes are placed by their centre, tilted ones by their lowest corner.
        const btVector3 to = c.TiltDegrees == 0.f ? btVector3(c.X, 0.f, c.Z) : btVector3(c.X - low.x(), 0.f, c.Z - low.z());
        const float ground = GroundAt(low.x() + to.x());
        pose.setOrigin(btVector3(to.x(), ground - c.Sunk - (low.y() - margin), to.z()));
        btCollisionObject body;
        body.setCollisionShape(shape);
        body.setWorldTransform(pose);

        for (const auto& [sensor, fieldFirst] : {std::pair{true, false}, {true, true}, {false, false}, {false, true}}) {
            SCOPED_TRACE(testing::Message() << (sensor ? "sensor, " : "body, ") << (fieldFirst ? "field first" : "shape first"));
            body.setCollisionFlags(sensor ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
            const float reach = std::min(shape->getContactBreakingThreshold(gContactBreakingThreshold),
                                         land.Shape.getContactBreakingThreshold(gContactBreakingThreshold));
            Collect reference(&land.Object, reach), exact(&land.Object, reach);
            btCollisionObject* a = fieldFirst ? &land.Object : &body;
            btCollisionObject* b = fieldFirst ? &body : &land.Object;
            worlds.ReferenceWorld.contactPairTest(a, b, reference);
            worlds.ExactWorld.contactPairTest(a, b, exact);
            const auto theirs = ByChild(reference.Found), ours = ByChild(exact.Found);
            EXPECT_EQ(!theirs.empty(), c.Touches);
            // A sensor's yes or no, asked alone, is the contact test's: a point at a depth of 0 or less.
            if (sensor && c.Shape != Kind::Pair) {
                bool touching = false;
                for (const auto& [child, points] : ours)
                    for (const FieldPoint& p : points) touching = touching || p.Depth <= 0.f;
                EXPECT_EQ(FieldContact::Touches(*static_cast<btConvexShape*>(shape), pose, land.Shape, land.Object.getWorldTransform()),
                          touching);
            }
            ASSERT_EQ(ours.size(), theirs.size());
            for (const auto& [child, want] : theirs) {
                SCOPED_TRACE(testing::Message() << "child " << child);
                ASSERT_TRUE(ours.count(child));
                const std::vector<FieldPoint>& got = ours.at(child);
                EXPECT_LE(got.size(), 4u);
                if (c.Four) {
                    EXPECT_EQ(got.size(), 4u);
                }
                const FieldPoint &mine = Deepest(got), &bullets = Deepest(want);
                EXPECT_NEAR(mine.Depth, bullets.Depth, 1e-3f);
                EXPECT_LT(mine.Normal.angle(bullets.Normal) * SIMD_DEGS_PER_RAD, 0.5f);
                if (c.OneLowest) {
                    EXPECT_LT((mine.OnField - bullets.OnField).length(), 1e-3f);
                }
                // Every point kept is on a triangle Bullet meets, no deeper than Bullet's nearest
                // there, and as deep as it along the same normal where it is that nearest.
                for (const FieldPoint& kept : got) {
                    const auto on = std::find_if(want.begin(), want.end(),
                                                 [&](const FieldPoint& p) { return p.Part == kept.Part && p.Triangle == kept.Triangle; });
                    ASSERT_NE(on, want.end());
                    EXPECT_GT(kept.Depth, on->Depth - 1e-3f);
                    if (std::abs(kept.Depth - on->Depth) < 1e-3f) {
                        EXPECT_LT(kept.Normal.angle(on->Normal) * SIMD_DEGS_PER_RAD, 0.5f);
                    }
                }
            }
        }
    }
}

// A tank-sized box body dropped on the ground settles and then stays, on four points: how far it
// moved in the three seconds after settling.
float DriftAfterSettling(float x, float degrees) {
    Field land;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    FieldContact::Register(dispatcher);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0.f, -9.81f, 0.f));
    btRigidBody ground(0.f, nullptr, &land.Shape);
    ground.setWorldTransform(land.Object.getWorldTransform());
    ground.setFriction(0.8f);
    world.addRigidBody(&ground);

    btBoxShape box(HalfBox);
    box.setMargin(0.04f);
    btVector3 inertia;
    box.calculateLocalInertia(10000.f, inertia);
    btTransform pose;
    pose.setIdentity();
    pose.setRotation(btQuaternion(btVector3(0, 0, 1), degrees * SIMD_RADS_PER_DEG));
    pose.setOrigin(btVector3(x, GroundAt(x) + HalfBox.y() / std::cos(degrees * SIMD_RADS_PER_DEG) + 0.02f, 0.f));
    btRigidBody tank(10000.f, nullptr, &box, inertia);
    tank.setWorldTransform(pose);
    tank.setFriction(0.8f);
    tank.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&tank);

    for (int i = 0; i < 60; ++i) world.stepSimulation(1.f / 60.f, 1, 1.f / 60.f);
    const btVector3 settled = tank.getWorldTransform().getOrigin();
    for (int i = 0; i < 180; ++i) world.stepSimulation(1.f / 60.f, 1, 1.f / 60.f);
    int points = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) points += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
    EXPECT_EQ(points, 4);
    EXPECT_LT(tank.getLinearVelocity().length(), 0.01f);
    world.removeRigidBody(&tank);
    world.removeRigidBody(&ground);
    return (tank.getWorldTransform().getOrigin() - settled).length();
}

TEST(FieldHullContact, ABoxBodyLeftOnTheLevelStaysWhereItSettled) {
    EXPECT_LT(DriftAfterSettling(-4.f, 0.f), 0.005f);
}

// Its friction, 0.8 against a rise of 0.5, holds it on the 27° slope, also after the engine's own
// worlds have set Bullet's shared callbacks (the physics tests run before).
TEST(FieldHullContact, ABoxBodyLeftOnTheSlopeStaysWhereItSettled) {
    EXPECT_LT(DriftAfterSettling(4.f, 26.565f), 0.005f);
}

} // namespace
