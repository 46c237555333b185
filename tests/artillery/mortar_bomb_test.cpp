// The mortar bomb as a crew fires it at a known target: out of sight 2 s after firing, then
// dropped from 100 m over the target area after a wait that grows with the range, or simply
// removed when the target is far from the player; and where a falling bomb bursts. On
// tests/scenes/artillery/mortar_field.json (the player at the origin) and crater_tile.json.
#include <gtest/gtest.h>

#include <cmath>

#include "artillery/MortarProjectile.h"
#include "infantry/SoldierMotor.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "support/TestWorld.h"

namespace {

TestWorld Field() { return TestWorld::Load("tests/scenes/artillery/mortar_field.json"); }

// A bomb as a crew's mortar sends it up, given the target's place.
MortarProjectile& CrewBomb(TestWorld& w, Vector3 from, Vector3 target) {
    Object& bomb = w.Spawn("MortarBomb82mm", from);
    MortarProjectile& p = *bomb.GetComponent<MortarProjectile>();
    p.TargetPos = target;
    p.TargetPosSet = true;
    bomb.GetComponent<Rigidbody>()->SetVelocity({0.f, 150.f, 40.f});
    return p;
}

bool Hidden(const MortarProjectile& p) { return !p.Renderer->Enabled(); }

TEST(MortarBomb, ACrewsBombGoesOutOfSightAndFallsOnItsTargetByTheRange) {
    struct Case {
        const char* What;
        Vector3 From, Target;
        double Back;                                   // seconds after firing it shows again; 0: never
        bool Removed;                                  // gone at 2 s
    };
    const Case cases[] = {
        {"200 m", {0.f, 1.f, 10.f}, {0.f, 0.f, 210.f}, 16.0, false},
        {"500 m", {0.f, 1.f, 10.f}, {0.f, 0.f, 510.f}, 28.0, false},
        {"801 m from the player", {0.f, 1.f, 10.f}, {0.f, 0.f, 801.f}, 0.0, true},
        {"1400 m, the target by the player", {0.f, 1.f, -1390.f}, {0.f, 0.f, 10.f}, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto w = Field();
        w.Seconds(0.5);
        SoldierMotor& man = *w.Spawn("SoldierS", c.Target + Vector3(60.f, 0.f, 0.f)).GetComponent<SoldierMotor>();
        MortarProjectile& p = CrewBomb(w, c.From, c.Target);
        const ObjectRef bomb(&p.GetObject());
        w.Seconds(1.9);
        ASSERT_TRUE(bomb);
        EXPECT_FALSE(Hidden(p));
        w.Seconds(0.2);
        if (c.Removed) {
            EXPECT_FALSE(bomb) << "removed at 2 s";
            w.Seconds(60);
            EXPECT_FALSE(man.Dead) << "and hurts nobody";
            continue;
        }
        ASSERT_TRUE(bomb);
        EXPECT_TRUE(Hidden(p)) << "out of sight at 2 s";
        EXPECT_TRUE(p.ProjectileRigidbody->IsSleeping());
        const Vector3 asleep = p.GetTransform().Position();
        if (c.Back == 0.0) {
            w.Seconds(57.8);                           // 59.9 s after firing
            ASSERT_TRUE(bomb);
            EXPECT_TRUE(Hidden(p)) << "it never falls";
            EXPECT_LT(glm::distance(p.GetTransform().Position(), asleep), 0.01f);
            w.Seconds(0.2);
            EXPECT_FALSE(bomb) << "removed at 60 s";
            continue;
        }
        w.Seconds(c.Back - 2.1 - 0.1);
        EXPECT_TRUE(Hidden(p)) << "still out of sight just before";
        w.Seconds(0.15);
        ASSERT_TRUE(bomb);
        EXPECT_FALSE(Hidden(p)) << "back in sight";
        const Vector3 at = p.GetTransform().Position();
        EXPECT_NEAR(at.y, c.Target.y + 100.f, 1.f);
        EXPECT_LE(std::fabs(at.x - c.Target.x), 50.f);
        EXPECT_LE(std::fabs(at.z - c.Target.z), 50.f);
        w.Seconds(6);
        EXPECT_TRUE(p.Exploded) << "it falls and bursts";
        EXPECT_NEAR(p.GetTransform().Position().y, 0.f, 0.5f);
    }
}

// Falling on a man it bounces off him and bursts on the ground beyond; on earthworks it bursts.
TEST(MortarBomb, ItBurstsOnTheGroundAndOnEarthworksAndBouncesOffPeople) {
    auto w = Field();
    w.Seconds(0.5);
    Object& man = w.Spawn("SoldierN", {0.f, 0.f, 40.f});
    man.GetComponent<Rigidbody>()->IsKinematic = true;
    w.Frames(2);
    Object& onHim = w.Spawn("MortarBomb82mm", {0.2f, 4.f, 40.f});
    onHim.GetComponent<Rigidbody>()->SetVelocity({0.f, -15.f, 0.f});
    Object& onBank = w.Spawn("MortarBomb82mm", {30.f, 4.f, 0.f});
    onBank.GetComponent<Rigidbody>()->SetVelocity({0.f, -15.f, 0.f});
    const MortarProjectile& a = *onHim.GetComponent<MortarProjectile>();
    const MortarProjectile& b = *onBank.GetComponent<MortarProjectile>();
    for (int i = 0; i < 30 && !b.Exploded; ++i) w.Frames(1);
    EXPECT_TRUE(b.Exploded) << "on the earthworks";
    EXPECT_GT(onBank.GetTransform().Position().y, 0.4f);
    EXPECT_TRUE(b.ExplosionDmgCol) << "with the mortar's blast";
    for (int i = 0; i < 200 && !a.Exploded; ++i) w.Frames(1);
    ASSERT_TRUE(a.Exploded);
    EXPECT_LT(onHim.GetTransform().Position().y, 0.3f) << "not on him but on the ground";
}

TEST(MortarBomb, OnTerrainItDigsASmallCrater) {
    auto w = TestWorld::Load("tests/scenes/artillery/crater_tile.json");
    Terrain& ground = *w.Find("Ground").GetComponent<Terrain>();
    TerrainData& data = ground.Data();
    const int n = data.HeightmapResolution();
    data.SetHeights(HeightBlock(n, n, 0.5f));   // room to dig
    w.Seconds(3.1);
    const float before = ground.SampleHeight({32.f, 0.f, 32.f});
    Object& bomb = w.Spawn("MortarBomb82mm", {32.f, before + 2.f, 32.f});
    bomb.GetComponent<Rigidbody>()->SetVelocity({0.f, -30.f, 0.f});
    w.Seconds(0.5);
    EXPECT_TRUE(bomb.GetComponent<MortarProjectile>()->Exploded);
    EXPECT_LT(ground.SampleHeight({32.f, 0.f, 32.f}), before - 0.05f);
}

} // namespace
