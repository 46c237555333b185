// A sensor's yes or no against another object's shapes answers as Bullet's full contact test does
// (a point at a distance of 0 or less), for spheres, capsules and boxes against single shapes and
// against the children of a compound, overlapping by a few centimetres or apart by as much; a wide
// sphere over a vehicle of a hull, a box and wheels, each child wholly inside it, wholly outside or
// cut by its surface, down to a twentieth of a millimetre; and boxes, cylinders and hulls against a
// height field's triangles, down to a twentieth of a millimetre; a box sensor holding boxes and
// capsules deep inside, just inside and across its faces, and held inside a larger box.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/FieldContact.h"
#include "platform/ShapeOverlap.h"

namespace {

struct Touched : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Self;
    std::set<const btCollisionShape*> Parts;
    explicit Touched(const btCollisionObject* self) : Self(self) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() <= 0.f) Parts.insert((w0->getCollisionObject() == Self ? w1 : w0)->getCollisionShape());
        return 0.f;
    }
};

btTransform Pose(const btVector3& at, const btQuaternion& turn = btQuaternion::getIdentity()) { return btTransform(turn, at); }

btQuaternion Turn(float degrees) { return btQuaternion(btVector3(1, 1, 0).normalized(), degrees * SIMD_RADS_PER_DEG); }

// The point this far out from a point of the target, straight away from the target's centre.
btVector3 Beyond(const btVector3& point, float distance) { return point + point.normalized() * distance; }

struct Case {
    const char* What;
    int Sensor;                    // 0 a sphere of 2 m, 1 a capsule 0.5 by 3 m, 2 a box 2 m across, 3 a sphere of 30 m
    int Target;                    // 0 a sphere of 1 m, 1 a capsule 0.3 by 1.8 m, 2 a box 2 x 1 x 4 m, 3 a cylinder,
                                   // 4 the gun, 5 the vehicle
    btVector3 At;                  // the sensor's centre; the target stands at the origin
    float TurnDegrees;             // the target's turn about the axis (1, 1, 0)
    bool Near = false;             // within a tenth of a millimetre of touching: may be left to the full test
};

TEST(ShapeOverlap, ASensorsYesOrNoIsTheFullContactTestsForSingleShapesAndCompounds) {
    btSphereShape sensorSphere(2.f), sphere(1.f);
    btCapsuleShape sensorCapsule(0.5f, 2.f), capsule(0.3f, 1.2f);
    btBoxShape sensorBox(btVector3(1.f, 1.f, 1.f)), box(btVector3(1.f, 0.5f, 2.f));
    btCylinderShape cylinder(btVector3(0.5f, 1.f, 0.5f));
    // A gun on wheels: a box body, a capsule barrel out in front and a sphere on top.
    btBoxShape body(btVector3(1.f, 0.5f, 1.5f));
    btCapsuleShape barrel(0.15f, 2.f);
    btSphereShape top(0.4f);
    btCompoundShape gun;
    gun.addChildShape(Pose({0, 0, 0}), &body);
    gun.addChildShape(Pose({0, 0.3f, 2.5f}, btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI)), &barrel);
    gun.addChildShape(Pose({0, 0.9f, -0.5f}), &top);
    // A vehicle: a tapered hull, a box turret on it and two wheels.
    const btVector3 hullCorners[] = {{-1.5f, 0, -2.5f}, {1.5f, 0, -2.5f}, {-1.5f, 0, 2.5f}, {1.5f, 0, 2.5f},
                                     {-1.2f, 1, -2}, {1.2f, 1, -2}, {-1.2f, 1, 2}, {1.2f, 1, 2}};
    btConvexHullShape hull(&hullCorners[0].x(), 8, sizeof(btVector3));
    btBoxShape turret(btVector3(0.8f, 0.4f, 0.8f));
    btSphereShape wheel(0.4f), otherWheel(0.4f);
    btCompoundShape vehicle;
    vehicle.addChildShape(Pose({0, 0, 0}), &hull);
    vehicle.addChildShape(Pose({0, 1.4f, -0.3f}), &turret);
    vehicle.addChildShape(Pose({1.6f, 0, 1.8f}), &wheel);
    vehicle.addChildShape(Pose({-1.6f, 0, -1.8f}), &otherWheel);
    btSphereShape wide(30.f);
    btConvexShape* sensors[] = {&sensorSphere, &sensorCapsule, &sensorBox, &wide};
    btCollisionShape* targets[] = {&sphere, &capsule, &box, &cylinder, &gun, &vehicle};
    const float wheelReach = 30.f + 0.4f, hullReach = 30.f + hull.getMargin();
    const btVector3 hullCorner = btVector3(1.5f, 0, 2.5f), outward = btVector3(1, 0, 1).normalized();

    const Case cases[] = {
        {"sphere into a sphere by 5 cm", 0, 0, {2.95f, 0, 0}, 0.f},
        {"sphere 5 cm off a sphere", 0, 0, {3.05f, 0.f, 0.f}, 0.f},
        {"sphere against a capsule's side", 0, 1, {0.f, 0.f, 2.25f}, 0.f},
        {"sphere 5 cm over a capsule's cap", 0, 1, {0.f, 2.95f, 0.f}, 0.f},
        {"sphere onto a box's face", 0, 2, {0.f, 2.45f, 0.f}, 0.f},
        {"sphere 10 cm off a turned box's corner", 0, 2, Beyond(btMatrix3x3(Turn(35.f)) * btVector3(1, 0.5f, 2), 2.1f), 35.f},
        {"sphere into a turned box's corner", 0, 2, Beyond(btMatrix3x3(Turn(35.f)) * btVector3(1, 0.5f, 2), 1.9f), 35.f},
        {"sphere against a cylinder's rim", 0, 3, btVector3(0.5f, 1, 0) + btVector3(1, 1, 0).normalized() * 1.95f, 0.f},
        {"sphere clear of a cylinder's rim", 0, 3, btVector3(0.5f, 1, 0) + btVector3(1, 1, 0).normalized() * 2.05f, 0.f},
        {"capsule along a box's edge", 1, 2, {1.4f, 0.f, 0.f}, 0.f},
        {"capsule clear of a turned box", 1, 2, {2.6f, 0.f, 0.f}, 60.f},
        {"capsule by a cylinder", 1, 3, {0.95f, 0.5f, 0.f}, 20.f},
        {"box into a capsule", 2, 1, {1.25f, 0.f, 0.f}, 10.f},
        {"box face to face with a box", 2, 2, {0.f, 1.45f, 0.f}, 0.f},
        {"box 5 cm from a box", 2, 2, {0.f, 1.55f, 0.f}, 0.f},
        {"sphere over the compound's top only", 0, 4, {0.f, 3.2f, -0.5f}, 0.f},
        {"sphere at the barrel's muzzle only", 0, 4, {0.f, 0.3f, 5.6f}, 0.f},
        {"sphere over the whole compound", 0, 4, {0.f, 0.5f, 1.f}, 0.f},
        {"sphere beside the compound, touching none", 0, 4, {3.2f, 0.f, 0.f}, 0.f},
        {"capsule through the barrel and the body", 1, 4, {0.f, 0.f, 1.8f}, 0.f},
        {"box on the turned compound", 2, 4, {0.5f, 1.8f, 0.f}, 30.f},
        {"a wide sphere over the whole vehicle", 3, 5, {0.f, 10.f, 5.f}, 0.f},
        {"a wide sphere over the whole turned vehicle", 3, 5, {-12.f, 20.f, 14.f}, 50.f},
        {"a wide sphere clear of the vehicle", 3, 5, {33.f, 0.f, 0.f}, 0.f},
        {"a wide sphere clear of the vehicle's corner, their boxes meeting", 3, 5, {24.f, 0.f, 24.f}, 0.f},
        {"a wide sphere's surface across the hull, by one wheel and the turret", 3, 5, {0.f, 0.5f, 30.8f}, 0.f},
        {"a wide sphere's surface across the turned vehicle", 3, 5, {20.f, 18.f, 10.f}, 70.f},
        {"a wide sphere's surface through the turret only", 3, 5, {0.f, 31.5f, -0.3f}, 0.f},
        {"a wide sphere a twentieth of a millimetre short of a wheel", 3, 5, {1.6f + wheelReach + 5e-5f, 0.f, 1.8f}, 0.f, true},
        {"a wide sphere a twentieth of a millimetre into a wheel", 3, 5, {1.6f + wheelReach - 5e-5f, 0.f, 1.8f}, 0.f, true},
        {"a wide sphere a millimetre short of a wheel", 3, 5, {1.6f + wheelReach + 1e-3f, 0.f, 1.8f}, 0.f},
        {"a wide sphere a millimetre into a wheel", 3, 5, {1.6f + wheelReach - 1e-3f, 0.f, 1.8f}, 0.f},
        {"a wide sphere a twentieth of a millimetre off the hull's corner", 3, 5, hullCorner + outward * (hullReach + 5e-5f), 0.f, true},
        {"a wide sphere 2 cm into the hull's corner", 3, 5, hullCorner + outward * (hullReach - 0.02f), 0.f},
    };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        btCollisionObject sensor, target;
        sensor.setCollisionShape(sensors[c.Sensor]);
        sensor.setWorldTransform(Pose(c.At));
        target.setCollisionShape(targets[c.Target]);
        target.setWorldTransform(Pose({0, 0, 0}, Turn(c.TurnDegrees)));

        Touched full(&sensor);
        world.contactPairTest(&sensor, &target, full);
        std::set<const btCollisionShape*> quick;
        const bool settled = ShapeOverlap::Parts(
            *sensors[c.Sensor], sensor.getWorldTransform(), target, [](const btCollisionShape&) { return true; },
            [&](const btCollisionShape& part) { quick.insert(&part); });
        if (c.Near && !settled) continue;
        ASSERT_TRUE(settled);
        EXPECT_EQ(quick, full.Parts);
    }
}

struct HeldCase {
    const char* What;
    bool SensorIsBox;              // a box 10 x 4 x 16 m turned 25 degrees; else a capsule 0.4 by 2.6 m
    int Target;                    // 0 a box 1 x 0.6 x 2 m, 1 a capsule 0.3 by 1.8 m, 2 a box 20 x 8 x 20 m
    btVector3 At;                  // the target's centre, in the sensor's frame; the sensor stands at (300, 2, -80)
    float TurnDegrees;             // the target's turn about the axis (1, 1, 0)
};

// A box sensor holding most of what it asks about: deep inside, just inside a face, across a face
// or corner, and clear; the same with the sensor inside a target's box.
TEST(ShapeOverlap, ABoxSensorsHeldPartsAnswerAsTheFullContactTest) {
    btBoxShape sensorBox(btVector3(5.f, 2.f, 8.f)), box(btVector3(0.5f, 0.3f, 1.f)), hall(btVector3(10.f, 4.f, 10.f));
    btCapsuleShape sensorCapsule(0.4f, 1.8f), capsule(0.3f, 1.2f);
    btCollisionShape* targets[] = {&box, &capsule, &hall};
    const HeldCase cases[] = {
        {"a box at the sensor's middle", true, 0, {0.f, 0.f, 0.f}, 0.f},
        {"a turned box deep inside, off the middle", true, 0, {3.f, -1.f, 6.f}, 70.f},
        {"a box whose centre is a millimetre inside a face", true, 0, {0.f, 0.f, 7.999f}, 0.f},
        {"a turned box across a face", true, 0, {4.8f, 0.f, 0.f}, 40.f},
        {"a box 5 cm into a face from outside", true, 0, {5.45f, 0.f, 0.f}, 0.f},
        {"a turned box clear of a corner", true, 0, {6.5f, 3.f, 9.5f}, 30.f},
        {"a standing capsule inside", true, 1, {1.f, 0.f, -2.f}, 0.f},
        {"a capsule inside, its segment 2 mm inside the core", true, 1, {0.f, 2.f - 0.04f - 0.6f - 0.002f, 0.f}, 0.f},
        {"a capsule whose cap pokes out of the top", true, 1, {0.f, 1.6f, 0.f}, 0.f},
        {"a turned capsule across a side", true, 1, {5.1f, 0.f, 3.f}, 50.f},
        {"a capsule 5 cm clear of a side", true, 1, {5.35f, 0.f, 0.f}, 0.f},
        {"the sensor deep inside a hall", true, 2, {1.f, 0.5f, -0.5f}, 10.f},
        {"the sensor across a hall's wall", true, 2, {0.f, 0.f, 12.f}, 0.f},
        {"a capsule sensor inside a box", false, 0, {0.f, 0.f, 0.f}, 0.f},
        {"a capsule sensor inside a hall", false, 2, {2.f, 1.f, 3.f}, 20.f},
        {"a capsule sensor through a box", false, 0, {0.f, 1.2f, 0.f}, 0.f},
        {"a capsule sensor clear of a box", false, 0, {1.f, 0.f, 0.f}, 0.f},
    };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    const btTransform sensorPose = Pose({300.f, 2.f, -80.f}, btQuaternion(btVector3(0, 1, 0), 25.f * SIMD_RADS_PER_DEG));
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.What);
        btConvexShape& shape = c.SensorIsBox ? static_cast<btConvexShape&>(sensorBox) : sensorCapsule;
        btCollisionObject sensor, target;
        sensor.setCollisionShape(&shape);
        sensor.setWorldTransform(sensorPose);
        target.setCollisionShape(targets[c.Target]);
        target.setWorldTransform(sensorPose * Pose(c.At, Turn(c.TurnDegrees)));

        Touched full(&sensor);
        world.contactPairTest(&sensor, &target, full);
        std::set<const btCollisionShape*> quick;
        ASSERT_TRUE(ShapeOverlap::Parts(
            shape, sensorPose, target, [](const btCollisionShape&) { return true; },
            [&](const btCollisionShape& part) { quick.insert(&part); }));
        EXPECT_EQ(quick, full.Parts);
    }
}

struct FieldCase {
    const char* What;
    int Sensor;                    // 0 a box 2 x 1 x 3 m, 1 a cylinder, 2 a hull
    btVector3 At;                  // over the field's middle, which is level at 0 for 8 m around
    float TurnDegrees;
};

TEST(ShapeOverlap, OnAHeightFieldTheTrianglesAnswerAsTheFullContactTest) {
    constexpr int Samples = 17;
    std::vector<float> heights(Samples * Samples, 0.f);
    for (int row = 0; row < Samples; ++row)
        for (int col = 12; col < Samples; ++col) heights[row * Samples + col] = 0.5f * static_cast<float>(col - 11);
    btHeightfieldTerrainShape field(Samples, Samples, heights.data(), 1.f, -2.5f, 2.5f, 1, PHY_FLOAT, false);
    btBoxShape box(btVector3(1.f, 0.5f, 1.5f));
    btCylinderShape cylinder(btVector3(0.6f, 1.f, 0.6f));
    const btVector3 corners[] = {{-1, -0.4f, -1}, {1, -0.4f, -1}, {0, -0.4f, 1.2f}, {0, 0.8f, 0}};
    btConvexHullShape hull(&corners[0].x(), 4, sizeof(btVector3));
    btConvexShape* sensors[] = {&box, &cylinder, &hull};
    const float halfHeights[] = {0.5f, 1.f, 0.4f};
    const FieldCase cases[] = {
        {"a box a twentieth of a millimetre over the level ground", 0, {0, 5e-5f, 0}, 0.f},
        {"a box a twentieth of a millimetre into it", 0, {0, -5e-5f, 0}, 0.f},
        {"a box 5 cm over it", 0, {0, 0.05f, 0}, 0.f},
        {"a box 5 cm into it", 0, {0, -0.05f, 0}, 0.f},
        {"a box on a cell's edge, turned", 0, {0.5f, 0.3f, 0.5f}, 40.f},
        {"a box leaning against the slope", 0, {2.2f, 0.6f, 0}, 20.f},
        {"a box clear of the slope", 0, {1.2f, 0.8f, 0}, 0.f},
        {"a box sunk 40 cm at the slope's foot, turned", 0, {1.8f, -0.4f, 0.5f}, 30.f},
        {"a cylinder a twentieth of a millimetre over", 1, {1, 5e-5f, 1}, 0.f},
        {"a cylinder on its rim", 1, {0, 0.7f, 0}, 45.f},
        {"a hull just over the ground", 2, {-1, 0.05f, 0}, 0.f},
        {"a hull's point into the ground", 2, {-1, 0.3f, 0}, 150.f},
    };
    // The full test both as Bullet has it and with the field contacts the engine registers.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config), withFieldContacts(&config);
    FieldContact::Register(withFieldContacts);
    btDbvtBroadphase broadphase, broadphase2;
    btCollisionWorld world(&dispatcher, &broadphase, &config), engineWorld(&withFieldContacts, &broadphase2, &config);
    btCollisionObject ground;
    ground.setCollisionShape(&field);
    ground.setWorldTransform(Pose({0, 0, 0}));
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.What);
        btCollisionObject sensor;
        sensor.setCollisionShape(sensors[c.Sensor]);
        sensor.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        sensor.setWorldTransform(Pose(c.At + btVector3(0, halfHeights[c.Sensor], 0), Turn(c.TurnDegrees)));
        Touched full(&sensor), engineFull(&sensor);
        world.contactPairTest(&sensor, &ground, full);
        engineWorld.contactPairTest(&sensor, &ground, engineFull);
        std::set<const btCollisionShape*> quick;
        ASSERT_TRUE(ShapeOverlap::Parts(
            *sensors[c.Sensor], sensor.getWorldTransform(), ground, [](const btCollisionShape&) { return true; },
            [&](const btCollisionShape& part) { quick.insert(&part); }));
        EXPECT_EQ(!quick.empty(), !full.Parts.empty());
        EXPECT_EQ(!quick.empty(), !engineFull.Parts.empty());
    }
}

} // namespace
