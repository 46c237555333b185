// The physics layer's shortcuts that must answer as the long way would: a trigger against the
// terrain decided from the heights under it, rays against spheres, capsules and boxes solved in
// closed form, rays asked twice in one step answered from what the first one met, the nearest
// hit found without walking past it, and a ray let off the ground's cells where it passes above them.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/RayField.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Terrain.h"
#include "platform/TerrainCollider.h"
#include "platform/TerrainData.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace {

// Counts the trigger entries its object hears, by the other side's name.
class GroundEars : public Component {
public:
    int GroundEnters = 0;
    void OnTriggerEnter(Collider& other) override { GroundEnters += other.GetObject().Name == "Land"; }
};

Object& Make(TestWorld& w, const std::string& name, Vector3 at) {
    Object& o = w->CreateObject(name);
    o.GetTransform().SetPosition(at);
    return o;
}

// 64 x 64 m of ground 5 m up, a sample every 2 m, with one sample raised to a 10 m peak at (32, 32).
Object& Land(TestWorld& w) {
    Object& land = Make(w, "Land", {0, 0, 0});
    auto data = std::make_shared<TerrainData>(TerrainData::Settings{.HeightmapResolution = 33, .Size = {64.f, 20.f, 64.f}});
    EXPECT_TRUE(data->SetHeights(HeightBlock(33, 33, 0.25f)));
    EXPECT_TRUE(data->SetHeights(16, 16, HeightBlock(1, 1, 0.5f)));
    land.AddComponent<Terrain>()->SetData(data);
    land.AddComponent<TerrainCollider>();
    return land;
}

// --- triggers over the terrain ------------------------------------------------------------------

struct GroundCase {
    const char* Name;
    bool Capsule;
    int Direction;                   // the capsule's axis
    float Radius, Height;            // the capsule's height end to end
    Vector3 At;
    bool Touches;                    // what the shapes' geometry says
};

class TriggerOverTerrain : public ::testing::TestWithParam<GroundCase> {};

TEST_P(TriggerOverTerrain, ASensorMeetsTheGroundExactlyWhenItsShapeReachesIt) {
    const GroundCase& c = GetParam();
    auto w = TestWorld::Empty();
    Land(w);
    Object& sensor = Make(w, "Sensor", c.At);
    if (c.Capsule) {
        auto* capsule = sensor.AddComponent<CapsuleCollider>();
        capsule->Radius = c.Radius;
        capsule->Height = c.Height;
        capsule->Direction = c.Direction;
        capsule->IsTrigger = true;
    } else {
        auto* sphere = sensor.AddComponent<SphereCollider>();
        sphere->Radius = c.Radius;
        sphere->IsTrigger = true;
    }
    sensor.AddComponent<Rigidbody>()->IsKinematic = true;   // static against static reports nothing
    auto* ears = sensor.AddComponent<GroundEars>();
    w->Frame(0.02);
    w->Frame(0.02);
    EXPECT_EQ(ears->GroundEnters, c.Touches ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerOverTerrain,
    ::testing::Values(
        GroundCase{"SensorReachingFarOverTheGround", false, 1, 85.f, 0.f, {10.f, 6.7f, 10.f}, true},
        GroundCase{"SensorOverTheFieldsEdge", false, 1, 85.f, 0.f, {-30.f, 6.7f, 70.f}, true},
        GroundCase{"SmallSphereJustClearOfTheGround", false, 1, 0.5f, 0.f, {11.f, 5.52f, 11.f}, false},
        GroundCase{"SmallSphereDippingBetweenSamples", false, 1, 0.5f, 0.f, {11.f, 5.3f, 11.f}, true},
        GroundCase{"SphereJustOverThePeak", false, 1, 1.f, 0.f, {32.f, 11.05f, 32.f}, false},
        GroundCase{"SphereOnThePeak", false, 1, 1.f, 0.f, {32.f, 10.9f, 32.f}, true},
        // 1.2 m beside the peak and 1.7 m over its slope, which is 0.63 m away square to it.
        GroundCase{"SphereAgainstThePeaksSlope", false, 1, 1.f, 0.f, {33.2f, 8.7f, 32.f}, true},
        GroundCase{"SphereClearOfThePeaksSlope", false, 1, 0.6f, 0.f, {33.2f, 8.7f, 32.f}, false},
        GroundCase{"SphereDeepBelowTheGround", false, 1, 1.f, 0.f, {11.f, 2.f, 11.f}, false},
        GroundCase{"SphereBesideTheField", false, 1, 2.f, 0.f, {-10.f, 5.f, -10.f}, false},
        GroundCase{"CapsuleLyingJustInTheGround", true, 0, 0.3f, 4.f, {11.f, 5.2f, 11.f}, true},
        GroundCase{"CapsuleLyingJustOverTheGround", true, 0, 0.3f, 4.f, {11.f, 5.32f, 11.f}, false},
        GroundCase{"UprightCapsuleAMetreUp", true, 1, 0.3f, 1.8f, {11.f, 6.9f, 11.f}, false},
        GroundCase{"UprightCapsuleStanding", true, 1, 0.3f, 1.8f, {10.f, 5.85f, 10.f}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- rays against primitives --------------------------------------------------------------------

struct RayCase {
    const char* Name;
    const char* Shape;               // a sphere 1 m in radius, a capsule 0.5 m by 3 m upright, a 2 m box
    Vector3 From, Direction;
    bool Hits;
    float Distance;
    Vector3 Normal;
};

class RayAgainstShape : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayAgainstShape, ARayMeetsThePrimitiveWhereItsGeometryLies) {
    const RayCase& c = GetParam();
    auto w = TestWorld::Empty();
    Object& shape = Make(w, "Shape", {0, 0, 0});
    const std::string kind = c.Shape;
    if (kind == "sphere") {
        shape.AddComponent<SphereCollider>()->Radius = 1.f;
    } else if (kind == "capsule") {
        auto* capsule = shape.AddComponent<CapsuleCollider>();
        capsule->Radius = 0.5f;
        capsule->Height = 3.f;
    } else {
        shape.AddComponent<BoxCollider>()->Size = {2.f, 2.f, 2.f};
    }
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.From, c.Direction, hit), c.Hits);
    if (!c.Hits) return;
    EXPECT_EQ(hit.HitObject, &shape);
    EXPECT_NEAR(hit.Distance, c.Distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.Normal - c.Normal), 0.f, 1e-3f) << hit.Normal.x << ", " << hit.Normal.y << ", " << hit.Normal.z;
    EXPECT_NEAR(glm::length(hit.Point - (c.From + glm::normalize(c.Direction) * c.Distance)), 0.f, 1e-4f);
}

const float Graze = std::sqrt(1.f - 0.999f * 0.999f);            // 0.0447: the sphere 1 mm inside its edge
const float CapGraze = std::sqrt(0.25f - 0.499f * 0.499f);       // 0.0316: the cap 1 mm inside its edge

INSTANTIATE_TEST_SUITE_P(
    Shapes, RayAgainstShape,
    ::testing::Values(
        RayCase{"SphereHeadOn", "sphere", {0, 0, -5}, {0, 0, 1}, true, 4.f, {0, 0, -1}},
        RayCase{"SphereGrazedAMillimetreInside", "sphere", {0.999f, 0, -5}, {0, 0, 1}, true, 5.f - Graze, {0.999f, 0, -Graze}},
        RayCase{"SphereMissedByAMillimetre", "sphere", {1.001f, 0, -5}, {0, 0, 1}, false, 0.f, {}},
        RayCase{"SphereFromInside", "sphere", {0, 0, 0.5f}, {0, 0, 1}, false, 0.f, {}},
        RayCase{"SphereFromItsSurfaceInwards", "sphere", {0, 0, -1}, {0, 0, 1}, true, 0.f, {0, 0, -1}},
        RayCase{"SphereFromItsSurfaceOutwards", "sphere", {0, 0, -1}, {0, 0, -1}, false, 0.f, {}},
        RayCase{"SphereAtAnAngle", "sphere", {-3, 4, 0}, {3, -4, 0}, true, 4.f, {-0.6f, 0.8f, 0}},
        RayCase{"CapsuleEndCapHeadOn", "capsule", {0, 5, 0}, {0, -1, 0}, true, 3.5f, {0, 1, 0}},
        RayCase{"CapsuleEndCapOffCentre", "capsule", {0.3f, 5, 0}, {0, -1, 0}, true, 3.6f, {0.6f, 0.8f, 0}},
        RayCase{"CapsuleParallelAMillimetreInside", "capsule", {0.499f, 5, 0}, {0, -1, 0}, true, 4.f - CapGraze,
                {0.998f, 2.f * CapGraze, 0}},
        RayCase{"CapsuleParallelAMillimetreOutside", "capsule", {0.501f, 5, 0}, {0, -1, 0}, false, 0.f, {}},
        RayCase{"CapsuleSide", "capsule", {-5, 0.5f, 0}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},
        RayCase{"CapsuleLowerCapFromTheSide", "capsule", {-5, -1.3f, 0}, {1, 0, 0}, true, 4.6f, {-0.8f, -0.6f, 0}},
        RayCase{"CapsuleFromInside", "capsule", {0, 1.2f, 0}, {0, 1, 0}, false, 0.f, {}},
        RayCase{"BoxFace", "box", {0, 0, -5}, {0, 0, 1}, true, 4.f, {0, 0, -1}},
        RayCase{"BoxNearItsEdge", "box", {0.99f, 0.99f, -5}, {0, 0, 1}, true, 4.f, {0, 0, -1}},
        RayCase{"BoxAlongAFaceJustInside", "box", {0.999f, 0, -5}, {0, 0, 1}, true, 4.f, {0, 0, -1}},
        RayCase{"BoxAlongAFaceJustOutside", "box", {1.001f, 0, -5}, {0, 0, 1}, false, 0.f, {}},
        RayCase{"BoxCornerOnTheDiagonal", "box", {3, 3, 3}, {-1, -1, -1}, true, 2.f * std::sqrt(3.f), {1, 0, 0}},
        RayCase{"BoxFromInside", "box", {0, 0, 0}, {0, 0, 1}, false, 0.f, {}},
        // A foot resting on a roof probes down from the roof's face: it stands on the roof.
        RayCase{"BoxFromItsFaceInwards", "box", {0.3f, 1, 0.2f}, {0, -1, 0}, true, 0.f, {0, 1, 0}},
        RayCase{"BoxFromItsFaceOutwards", "box", {0.3f, 1, 0.2f}, {0, 1, 0}, false, 0.f, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- rays asked again ---------------------------------------------------------------------------

TEST(RayStore, ARayAskedAgainSeesWhatChangedSinceInTheSameStep) {
    auto w = TestWorld::Empty();
    Object& near = Make(w, "Near", {0, 0, 5});
    near.AddComponent<BoxCollider>()->Size = {2, 2, 0.2f};
    Object& far = Make(w, "Far", {0, 0, 9});
    far.AddComponent<BoxCollider>()->Size = {2, 2, 0.2f};
    w->Frame(0.02);
    const auto first = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f) ? hit.HitObject : nullptr;
    };
    EXPECT_EQ(first(), &near);
    EXPECT_EQ(first(), &near);

    near.SetLayer(Physics::IgnoreRaysLayer);                  // relayered: out of the default mask
    EXPECT_EQ(first(), &far);
    near.SetLayer(0);
    EXPECT_EQ(first(), &near);

    near.SetActive(false);
    EXPECT_EQ(first(), &far);
    near.SetActive(true);
    EXPECT_EQ(first(), &near);

    Object& nearer = Make(w, "Nearer", {0, 0, 3});
    auto* box = nearer.AddComponent<BoxCollider>();
    box->Size = {2, 2, 0.2f};
    EXPECT_EQ(first(), &nearer) << "a collider made since is met";
    Destroy(&nearer);
    EXPECT_EQ(first(), &near) << "nor one destroyed since";

    Object& body = Make(w, "Body", {10, 0, 0});
    body.AddComponent<SphereCollider>()->Radius = 0.5f;
    auto* rb = body.AddComponent<Rigidbody>();
    rb->UseGravity = false;
    w->Frame(0.02);
    EXPECT_EQ(first(), &near);
    rb->MovePosition({0, 0, 2});
    EXPECT_EQ(first(), &near) << "a body moves at the next step";
    w->Frame(0.02);
    EXPECT_EQ(first(), &body);
}

} // namespace

// --- the nearest hit through a crowd --------------------------------------------------------------

// Rays through a crowd of people (capsules on bodies) standing on the peaked land beside a wall,
// with a cart (a body of a box and a sphere), a man beyond the peak and a cloud of smoke (a
// trigger): the nearest hit, which leaves every part of the world lying beyond the nearest hit so
// far and walks the land only as far as that, is the nearest of everything the whole ray meets,
// to the bit; and no ray stops at a trigger.
TEST(RayThroughACrowd, TheNearestHitIsTheNearestOfAllTheRayMeets) {
    auto w = TestWorld::Empty();
    Land(w);
    const auto man = [&](Vector3 at) {
        Object& o = Make(w, "Man", at);
        auto* capsule = o.AddComponent<CapsuleCollider>();
        capsule->Radius = 0.3f;
        capsule->Height = 1.8f;
        o.AddComponent<Rigidbody>()->IsKinematic = true;
    };
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 8; ++col) man({20.f + 1.5f * static_cast<float>(col), 6.f, 20.f + 2.f * static_cast<float>(row)});
    man({36.f, 6.f, 32.f});                                   // beyond the peak
    man({230.f, 6.f, 250.f});                                 // far out beyond the land, alone
    // A few more far out each way, and two close together, for the coarse cells beyond the crowd's.
    man({-120.f, 6.f, 10.f});
    man({40.f, 6.f, -150.f});
    man({40.6f, 6.f, -150.f});
    constexpr int WallLayer = 8;
    Object& wall = Make(w, "Wall", {40.f, 7.f, 26.f});
    wall.AddComponent<BoxCollider>()->Size = {1.f, 4.f, 20.f};
    wall.SetLayer(WallLayer);
    Object& cart = Make(w, "Cart", {14.f, 6.5f, 30.f});
    cart.AddComponent<Rigidbody>()->IsKinematic = true;
    Object& bed = Make(w, "Bed", {14.f, 6.5f, 30.f});
    bed.GetTransform().SetParent(&cart);
    bed.AddComponent<BoxCollider>()->Size = {2.f, 0.6f, 1.2f};
    Object& wheel = Make(w, "Wheel", {12.7f, 5.9f, 30.f});
    wheel.GetTransform().SetParent(&cart);
    wheel.AddComponent<SphereCollider>()->Radius = 0.4f;
    auto* smoke = Make(w, "Smoke", {15.f, 6.5f, 24.f}).AddComponent<SphereCollider>();
    smoke->Radius = 1.f;
    smoke->IsTrigger = true;
    w->Frame(0.02);
    struct Case {
        const char* What;
        Vector3 From, Direction;
        float Length;
        const char* Meets = nullptr;                          // the object met first, "" for none
        uint32_t Mask = Physics::DefaultRaycastLayers;
    };
    const uint32_t menMasked = Physics::DefaultRaycastLayers & ~Physics::LayerBit(0);
    const Case cases[] = {
        {"through the smoke along a rank", {10.f, 6.5f, 24.f}, {1, 0, 0}, 100.f, "Man"},
        {"along a rank, the wall's layer alone", {10.f, 6.5f, 24.f}, {1, 0, 0}, 100.f, "Wall", Physics::LayerBit(WallLayer)},
        {"along a rank, the men's layer left out", {10.f, 6.5f, 24.f}, {1, 0, 0}, 100.f, "Wall", menMasked},
        {"into the cart's bed", {8.f, 6.5f, 30.f}, {1, 0, 0}, 100.f, "Bed"},
        {"into the cart's wheel", {8.f, 5.9f, 30.f}, {1, 0, 0}, 100.f, "Wheel"},
        {"from inside the cart's bed on to the men", {14.f, 6.5f, 30.f}, {1, 0, 0}, 100.f, "Man"},
        {"down onto a man's head, the land below him", {24.5f, 20.f, 24.f}, {0, -1, 0}, 100.f, "Man"},
        {"down onto the land between the men", {21.25f, 20.f, 25.f}, {0, -1, 0}, 100.f, "Land"},
        {"into the peak's flank, the man beyond it", {28.f, 6.5f, 32.f}, {1, 0, 0}, 100.f, "Land"},
        {"over the peak's top on to the man beyond it", {30.f, 12.f, 32.f}, {6, -5.5f, 0}, 100.f, "Man"},
        {"up from under the land", {32.f, 4.f, 30.f}, {0, 1, 0}, 3.f, ""},
        {"down a slant through the crowd to the land", {18.f, 9.f, 21.f}, {1, -0.4f, 0.2f}, 100.f},
        {"along a rank, from before it", {10.f, 6.5f, 24.f}, {1, 0, 0}, 100.f},
        {"along a rank, from inside its first man", {20.f, 6.5f, 24.f}, {1, 0, 0}, 100.f},
        {"down a file at chest height", {24.5f, 6.8f, 0.f}, {0, 0, 1}, 100.f},
        {"slanting through the crowd to the wall", {15.f, 7.5f, 18.f}, {1, -0.02f, 0.3f}, 100.f},
        {"from a man's eye to another's chest, past the others", {20.f, 7.6f, 20.f}, {10.5f, -0.6f, 10.f}, 200.f},
        {"between two files", {20.75f, 6.5f, 10.f}, {0, 0, 1}, 100.f},
        {"down onto the peak", {32.f, 30.f, 32.f}, {0, -1, 0}, 100.f},
        {"across the land's slope to the peak", {0.f, 6.f, 32.f}, {1, 0.05f, 0}, 100.f},
        {"from the wall's far side back into the crowd", {60.f, 6.5f, 24.f}, {-1, 0, 0}, 100.f},
        {"short of everything", {10.f, 6.5f, 24.f}, {1, 0, 0}, 5.f},
        {"over all their heads into the sky", {10.f, 12.f, 24.f}, {1, 0.1f, 0}, 100.f},
        {"from the crowd to the man far out", {21.5f, 7.6f, 30.f}, {208.5f, -1.2f, 220.f}, 400.f, "Man"},
        {"from the man far out back into the crowd", {230.f, 7.6f, 250.f}, {-208.5f, -1.2f, -220.f}, 400.f, "Man"},
        {"past the man far out", {21.5f, 7.6f, 30.f}, {208.5f, -0.6f, 235.f}, 400.f},
        {"from the crowd west to a man far out", {20.f, 7.f, 20.f}, {-140.f, -0.5f, -10.f}, 400.f, "Man"},
        {"from the man far west to the pair far south", {-120.f, 7.f, 10.f}, {160.5f, -0.6f, -160.f}, 400.f, "Man"},
        {"along the pair far south, nearer first", {0.f, 6.5f, -150.f}, {1.f, 0.f, 0.f}, 400.f, "Man"},
        {"between the far ones, meeting none", {-120.f, 7.f, 12.f}, {160.f, 0.f, -162.f}, 400.f, ""},
    };
    std::vector<Case> asked(std::begin(cases), std::end(cases));
    // And a scatter of sight lines and shots about the crowd and the peak, any way and length.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(8.f, 44.f), up(5.5f, 12.f), turn(-1.f, 1.f), reach(2.f, 60.f);
    for (int i = 0; i < 300; ++i)
        asked.push_back({"scattered", {across(rng), up(rng), across(rng)}, {turn(rng), 0.5f * turn(rng), turn(rng)}, reach(rng)});
    for (const Case& c : asked) {
        SCOPED_TRACE(c.What);
        const std::vector<RaycastHit> all = Physics::RaycastAll(c.From, c.Direction, c.Length, c.Mask);
        for (const RaycastHit& h : all) EXPECT_FALSE(h.HitCollider->IsTrigger) << h.HitObject->Name;
        RaycastHit hit;
        const bool any = Physics::Raycast(c.From, c.Direction, hit, c.Length, c.Mask);
        ASSERT_EQ(any, !all.empty());
        if (c.Meets) {
            EXPECT_EQ(any ? hit.HitObject->Name : std::string(), c.Meets);
        }
        if (!any) continue;
        const auto nearest = std::min_element(all.begin(), all.end(),
                                              [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
        EXPECT_EQ(hit.HitCollider, nearest->HitCollider) << hit.HitObject->Name << " for " << nearest->HitObject->Name;
        EXPECT_EQ(hit.Distance, nearest->Distance);
        EXPECT_EQ(hit.Point, nearest->Point);
        EXPECT_EQ(hit.Normal, nearest->Normal);
    }
}

// A field of hills and a cliff, 64 cells a side (four blocks by four), over which a ray is let off
// the cells when it passes above every block it crosses: such a ray meets none of the triangles
// Bullet's own walk of the cells would test, and one that skims a block's top or dips into a
// hollow between peaks is walked. Named rays whose answer is plain, then a scatter low over it.
TEST(RayOverTheField, ARayLetOffTheCellsMeetsNoTriangleOfThem) {
    constexpr int Samples = 65;
    constexpr float Spacing = 2.f, Rise = 40.f;
    std::vector<float> raw(Samples * Samples);
    for (int z = 0; z < Samples; ++z)
        for (int x = 0; x < Samples; ++x) {
            const float hills = 0.1f + 0.08f * std::sin(0.2f * static_cast<float>(x)) * std::cos(0.15f * static_cast<float>(z));
            raw[z * Samples + x] = std::clamp(hills + (x >= 48 ? 0.5f : 0.f), 0.f, 1.f);   // a cliff up at x = 48
        }
    raw[20 * Samples + 20] = 0.9f;                          // a spike in the second block each way
    RayField field(Samples, Samples, raw.data(), 0.f, 1.f, 1, false);
    field.setLocalScaling(btVector3(Spacing, Rise, Spacing));
    field.buildAccelerator();
    field.FindTops();
    ASSERT_EQ(RayField::Of(field), &field);
    // Heights in the field's frame: Bullet centres it half way up the 0..1 range, so 0 is 20 m up.
    const auto y = [&](float metres) { return metres - 0.5f * Rise; };
    const auto at = [&](float cx, float metres, float cz) {    // by cells from the field's corner
        return btVector3((cx - 32.f) * Spacing, y(metres), (cz - 32.f) * Spacing);
    };
    const auto meets = [&](const btVector3& from, const btVector3& to) {
        struct Any : btTriangleRaycastCallback {
            bool Hit = false;
            Any(const btVector3& a, const btVector3& b)
                : btTriangleRaycastCallback(a, b, kF_FilterBackfaces | kF_UseGjkConvexCastRaytest) {}
            btScalar reportHit(const btVector3&, btScalar fraction, int, int) override {
                Hit = true;
                return fraction;
            }
        } any(from, to);
        field.performRaycast(&any, from, to);
        return any.Hit;
    };
    struct Case {
        const char* What;
        btVector3 From, To;
        bool Over;
    };
    const Case cases[] = {
        {"high above everything", at(2, 40, 2), at(60, 40, 60), true},
        {"low over the first blocks' hills, short of the spike", at(1, 8.5f, 1), at(14, 8.5f, 14), true},
        {"at the same height, on over the spike's block", at(1, 8.5f, 1), at(30, 8.5f, 30), false},
        {"into a hillside", at(5, 8.f, 30), at(40, 2.f, 30), false},
        {"at the cliff's foot, toward it", at(30, 8.5f, 4), at(60, 8.5f, 4), false},
        {"over the cliff's top", at(30, 28.f, 60), at(62, 28.f, 60), true},
        {"just over the spike's top", at(20, 36.5f, 2), at(20, 36.5f, 40), true},
        {"into the spike's top", at(20, 35.f, 2), at(20, 35.f, 40), false},
        {"from under the ground up", at(10, 1.f, 10), at(10, 30.f, 10), false},
        {"straight down", at(40, 30.f, 40), at(40, 0.f, 40), false},
        {"off the field to one side", at(-30, 5.f, 10), at(-2, 5.f, 40), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(field.Over(c.From, c.To), c.Over);
        if (field.Over(c.From, c.To)) EXPECT_FALSE(meets(c.From, c.To));
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-4.f, 68.f), height(4.f, 40.f), dip(-3.f, 3.f);
    int letOff = 0;
    for (int i = 0; i < 3000; ++i) {
        const float h = height(rng);
        const btVector3 from = at(across(rng), h, across(rng)), to = at(across(rng), h + dip(rng), across(rng));
        if (!field.Over(from, to)) continue;
        ++letOff;
        EXPECT_FALSE(meets(from, to)) << from.x() << ' ' << from.y() << ' ' << from.z() << " to " << to.x() << ' '
                                      << to.y() << ' ' << to.z();
    }
    EXPECT_GT(letOff, 300) << "the scatter tries the blocks' tops, not only the sky";
}
