// Spheres and capsules against a height field in closed form: every triangle Bullet's own test
// touches is touched, at the same point, along the same normal and as deep, for shapes standing,
// lying and leaning on flat ground, on a cell's edge and corner, and over a change of slope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <LinearMath/btAabbUtil2.h>

#include "height_field.h"

namespace {

using namespace heightfield;

using Points = std::map<std::pair<int, int>, FieldPoint>;     // by the field's triangle

Points ByTriangle(const std::vector<FieldPoint>& found) {
    Points points;
    for (const FieldPoint& p : found) points[{p.Part, p.Triangle}] = p;
    return points;
}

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
            const Points theirs = ByTriangle(reference.Found), ours = ByTriangle(exact.Found);
            EXPECT_EQ(!theirs.empty(), c.Touches);
            ASSERT_EQ(ours.size(), theirs.size());
            for (const auto& [triangle, want] : theirs) {
                SCOPED_TRACE(testing::Message() << "triangle " << triangle.first << "," << triangle.second);
                ASSERT_TRUE(ours.count(triangle));
                const FieldPoint& got = ours.at(triangle);
                EXPECT_LT((got.OnField - want.OnField).length(), 1e-3f);
                EXPECT_LT(got.Normal.angle(want.Normal) * SIMD_DEGS_PER_RAD, 0.5f);
                EXPECT_NEAR(got.Depth, want.Depth, 1e-3f);
            }
        }
    }
}

// The walk over just the cells under the shape and the bounds that skip triangles out of reach and
// features that cannot be nearest give the same points, bit for bit and in the same order, as every triangle of Bullet's walk put
// through the exact test: capsules upright and leaning, spheres, over the level, the fold and the
// slope, sunk, touching and clear, for the step's reach and a query's longer one; boxes level and
// tilted the same way, whose features clear of a triangle are weighed or passed by.
struct Every : btCollisionWorld::ContactResultCallback {
    std::vector<std::vector<float>> Points;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int p0, int i0, const btCollisionObjectWrapper*,
                             int p1, int i1) override {
        const btVector3& a = cp.m_positionWorldOnA;
        const btVector3& b = cp.m_positionWorldOnB;
        const btVector3& n = cp.m_normalWorldOnB;
        Points.push_back({float(p0), float(i0), float(p1), float(i1), a.x(), a.y(), a.z(), b.x(), b.y(), b.z(), n.x(), n.y(), n.z(),
                          cp.getDistance()});
        return 0.f;
    }
};

TEST(FieldContact, SkippingCellsAndTrianglesOutOfReachLeavesEveryPointAsTheFullTestsPoints) {
    Field land;
    btCapsuleShape capsule(Radius, 2.f * HalfSegment);
    btSphereShape sphere(Ball);
    btBoxShape box(btVector3(0.6f, 0.4f, 0.9f));
    box.setMargin(0.04f);
    Worlds worlds;
    int touching = 0;
    for (float x = -7.5f; x <= 7.5f; x += 0.83f)
        for (float z = -7.5f; z <= 7.5f; z += 0.97f)
            for (float gap : {-0.02f, 0.f, 0.01f, 0.3f})
                for (float tilt : {-1.f, 0.f, 11.f, 24.f})
                    for (bool boxed : {false, true}) {
                        if (boxed && tilt < 0.f) continue;        // a ball's turn: the level box comes at a tilt of 0
                        const bool ball = tilt < 0.f;
                        btCollisionObject shape;
                        shape.setCollisionShape(boxed ? static_cast<btCollisionShape*>(&box) : ball ? static_cast<btCollisionShape*>(&sphere) : &capsule);
                        btTransform pose;
                        pose.setIdentity();
                        const float lowest = boxed ? 0.44f : ball ? Ball : Tall / 2.f;
                        pose.setOrigin({x, GroundAt(x) + lowest + gap, z});
                        if (tilt > 0.f) pose.setRotation(btQuaternion(btVector3(1.f, 0.f, 2.f * x).normalized(), tilt * SIMD_RADS_PER_DEG));
                        shape.setWorldTransform(pose);
                        for (float reach : {0.f, 0.5f}) {
                            SCOPED_TRACE(testing::Message() << (boxed ? "box" : ball ? "sphere" : "capsule") << " at " << x << "," << z << " gap " << gap
                                                            << " tilt " << tilt << " reach " << reach);
                            Every fast, full;
                            fast.m_closestDistanceThreshold = full.m_closestDistanceThreshold = reach;
                            worlds.ExactWorld.contactPairTest(&shape, &land.Object, fast);
                            FieldContact::AnswerInFull(true);
                            worlds.ExactWorld.contactPairTest(&shape, &land.Object, full);
                            FieldContact::AnswerInFull(false);
                            ASSERT_EQ(fast.Points, full.Points);
                            touching += !full.Points.empty();
                        }
                    }
    EXPECT_GT(touching, 1000);
}

// A capsule leaning far over keeps Bullet's own test in the step: step after step, as it slides and
// turns over the level, the fold and the slope, its manifold holds Bullet's points, bit for bit and
// in the same order, though the triangles its segment lies clear of are passed by.
struct StepPair {
    btCollisionDispatcher& Dispatcher;
    btCollisionObjectWrapper A, B;
    btCollisionAlgorithm* Algorithm;
    StepPair(btCollisionDispatcher& dispatcher, const btCollisionObject& a, const btCollisionObject& b)
        : Dispatcher(dispatcher), A(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1),
          B(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1),
          Algorithm(dispatcher.findAlgorithm(&A, &B, nullptr, BT_CONTACT_POINT_ALGORITHMS)) {}
    ~StepPair() {
        Algorithm->~btCollisionAlgorithm();
        Dispatcher.freeCollisionAlgorithm(Algorithm);
    }
    // Every point of the pair's manifolds after a step, as the bits of its fields.
    std::vector<std::vector<uint32_t>> Step() {
        btManifoldResult result(&A, &B);
        btDispatcherInfo info;
        Algorithm->processCollision(&A, &B, info, &result);
        btManifoldArray manifolds;
        Algorithm->getAllContactManifolds(manifolds);
        std::vector<std::vector<uint32_t>> points;
        for (int m = 0; m < manifolds.size(); ++m)
            for (int k = 0; k < manifolds[m]->getNumContacts(); ++k) {
                const btManifoldPoint& p = manifolds[m]->getContactPoint(k);
                std::vector<uint32_t> bits{uint32_t(p.m_partId0), uint32_t(p.m_index0), uint32_t(p.m_partId1), uint32_t(p.m_index1),
                                           uint32_t(p.getLifeTime())};
                for (float f : {p.m_positionWorldOnA.x(), p.m_positionWorldOnA.y(), p.m_positionWorldOnA.z(), p.m_positionWorldOnB.x(),
                                p.m_positionWorldOnB.y(), p.m_positionWorldOnB.z(), p.m_normalWorldOnB.x(), p.m_normalWorldOnB.y(),
                                p.m_normalWorldOnB.z(), p.m_localPointA.x(), p.m_localPointA.y(), p.m_localPointA.z(), p.m_localPointB.x(),
                                p.m_localPointB.y(), p.m_localPointB.z(), p.getDistance()}) {
                    uint32_t u;
                    std::memcpy(&u, &f, sizeof u);
                    bits.push_back(u);
                }
                points.push_back(bits);
            }
        return points;
    }
};

TEST(FieldContact, ALeaningCapsulesStepManifoldIsBulletsOwnBitForBit) {
    Field land;
    btCapsuleShape capsule(Radius, 2.f * HalfSegment);
    Worlds worlds;
    int touching = 0;
    for (float x = -7.f; x <= 7.f; x += 1.13f)
        for (float z = -6.5f; z <= 6.5f; z += 1.57f)
            for (float tilt : {35.f, 70.f, 90.f})
                for (float gap : {-0.03f, 0.f, 0.012f, 0.2f})
                    for (bool fieldFirst : {false, true}) {
                        SCOPED_TRACE(testing::Message() << "capsule at " << x << "," << z << " tilt " << tilt << " gap " << gap
                                                        << (fieldFirst ? " field first" : " shape first"));
                        btCollisionObject shape;
                        shape.setCollisionShape(&capsule);
                        const btCollisionObject* a = fieldFirst ? &land.Object : &shape;
                        const btCollisionObject* b = fieldFirst ? &shape : &land.Object;
                        StepPair reference(worlds.Reference, *a, *b), exact(worlds.Exact, *a, *b);
                        const float yaw = 0.7f * x + 0.3f * z;
                        for (int step = 0; step < 3; ++step) {
                            btTransform pose;
                            const float at = x + 0.11f * step;
                            const btQuaternion lean(btVector3(std::cos(yaw), 0.f, std::sin(yaw)), (tilt + 2.f * step) * SIMD_RADS_PER_DEG);
                            pose.setRotation(btQuaternion(btVector3(0.f, 1.f, 0.f), 0.05f * step) * lean);
                            const float rise = std::abs((pose.getBasis() * btVector3(0.f, HalfSegment, 0.f)).y());
                            pose.setOrigin({at, GroundAt(at) + Radius + rise + gap, z + 0.07f * step});
                            shape.setWorldTransform(pose);
                            const auto want = reference.Step();
                            ASSERT_EQ(exact.Step(), want) << "step " << step;
                            touching += !want.empty();
                        }
                    }
    EXPECT_GT(touching, 500);
}

// The cells under a box are walked as Bullet walks them, less the ring about the box: the triangles
// that meet the box come in the same order, with the same corners and indices, and nothing comes
// from a cell beside the box.
struct Triangle {
    btVector3 Corners[3];
    int Part, Index;
    bool operator==(const Triangle& o) const {
        return Part == o.Part && Index == o.Index && Corners[0] == o.Corners[0] && Corners[1] == o.Corners[1] &&
               Corners[2] == o.Corners[2];
    }
};

struct Walked : btTriangleCallback {
    btVector3 Low, High;
    std::vector<Triangle> All, InBox;
    Walked(const btVector3& low, const btVector3& high) : Low(low), High(high) {}
    void processTriangle(btVector3* t, int part, int index) override {
        const Triangle found{{t[0], t[1], t[2]}, part, index};
        All.push_back(found);
        if (TestTriangleAgainstAabb2(t, Low, High)) InBox.push_back(found);
    }
};

TEST(FieldContact, TheCellsUnderABoxAreWalkedAsBulletWalksThemLessTheRingAboutIt) {
    struct Box {
        const char* What;
        btVector3 Low, High;       // in the field's frame: samples every 2 m from -8 to 8, heights -10 to 10
    };
    const Box boxes[] = {
        {"inside one cell", {-3.7f, -9.f, 0.4f}, {-2.9f, -7.f, 1.2f}},
        {"across a cell edge", {-4.4f, -9.f, 0.4f}, {-3.6f, -7.f, 1.2f}},
        {"on a sample", {-4.4f, -9.f, 1.6f}, {-3.6f, -7.f, 2.4f}},
        {"edges on the grid lines", {-4.f, -9.f, 2.f}, {-2.f, -7.f, 4.f}},
        {"up the slope, partly under it", {1.2f, -7.f, -3.f}, {2.8f, -6.8f, -1.f}},
        {"a point", {-1.f, -8.f, -1.f}, {-1.f, -8.f, -1.f}},
        {"past the field's edge", {7.1f, -9.f, -9.f}, {9.f, 9.f, -7.3f}},
        {"wholly off the field", {8.5f, -9.f, 0.f}, {9.5f, 9.f, 1.f}},
        {"the whole field and more", {-20.f, -20.f, -20.f}, {20.f, 20.f, 20.f}},
        {"inside one cell, far above it", {-3.7f, 15.f, 0.4f}, {-2.9f, 16.f, 1.2f}},
    };
    Field land;
    btHeightfieldTerrainShape flipped(Samples, Samples, land.Raw.data(), 0.f, 1.f, 1, true);
    flipped.setLocalScaling(btVector3(Spacing, Rise, Spacing));
    for (const btHeightfieldTerrainShape* field : {&land.Shape, &flipped}) {
        SCOPED_TRACE(field == &flipped ? "quads flipped: Bullet's own walk" : "plain field");
        for (const Box& box : boxes) {
            SCOPED_TRACE(box.What);
            Walked bullet(box.Low, box.High), ours(box.Low, box.High);
            field->processAllTriangles(&bullet, box.Low, box.High);
            FieldContact::CellTriangles(*field, ours, box.Low, box.High);
            EXPECT_TRUE(ours.InBox == bullet.InBox);
            if (field == &flipped) continue;
            for (const Triangle& t : ours.All) {
                btVector3 low = t.Corners[0], high = t.Corners[0];
                for (const btVector3& v : t.Corners) low.setMin(v), high.setMax(v);
                EXPECT_TRUE(low.x() <= box.High.x() && high.x() >= box.Low.x() && low.z() <= box.High.z() && high.z() >= box.Low.z());
            }
        }
    }
}

} // namespace
