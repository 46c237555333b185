// The field gun: its distance switch, the crew it spawns, the player's reload by type and branch,
// and how a shot leaves it by who fires it and with what.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "artillery/CannonAI.h"
#include "artillery/CannonControl.h"
#include "artillery/CannonProjectile.h"
#include "frame/GameManager.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

TestWorld Field(const char* scene = "tests/scenes/artillery/gun_field.json") { return TestWorld::Load(scene); }

// The type is written after the spawn and before the caller steps a frame, so settings that follow
// the type must be worked out no earlier than the gun's first frame.
CannonControl& SpawnGun(TestWorld& w, Vector3 at, int type = 1) {
    CannonControl& gun = *w.Spawn("FieldGunLeFH18", at).GetComponent<CannonControl>();
    gun.CannonType = type;
    return gun;
}

// Beyond 800 m the gun sleeps from its next check; back within, it wakes at the check after,
// every 4 s on foot and every second while the player flies.
TEST(FieldGun, ItSleepsBeyondEightHundredMetresAndWakesAtTheNextCheckWithin) {
    for (const bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "flying" : "on foot");
        auto w = Field();
        w.Seconds(0.5);
        PlayerMotor::Instance->Flying = flying;
        CannonControl& gun = SpawnGun(w, {0.f, 0.f, 801.f});
        w.Frames(3);
        EXPECT_TRUE(gun.UnitDisabled) << "the first check comes at once";
        EXPECT_TRUE(gun.CannonRigidbody->IsKinematic);
        EXPECT_FALSE(gun.FromCannonAI->Enabled());
        w.Seconds(1.1);                                 // the period is set after the first check
        // Two metres nearer takes it from 801 to 799, just across the limit, so the switch is
        // tested at its edge and not somewhere well inside.
        gun.GetTransform().SetPosition({0.f, 0.f, 799.f});
        // A little more than one whole period, so a check is sure to fall inside the wait wherever
        // the timer stood when the gun was moved.
        w.Seconds(flying ? 1.05 : 4.05);
        EXPECT_FALSE(gun.UnitDisabled);
        EXPECT_FALSE(gun.CannonRigidbody->IsKinematic);
        EXPECT_TRUE(gun.FromCannonAI->Enabled());
    }
}

TEST(FieldGun, ItSpawnsTwoGunnersOfItsSideBehindItAndNoneForASideWithoutGunners) {
    for (const int side : {1, 2, 3}) {
        SCOPED_TRACE(side);
        auto w = Field("tests/scenes/artillery/gun_crews.json");
        w.Seconds(0.5);
        // Counted before the gun is spawned, so that crews the scene already holds are taken off
        // below and only the new gun's men are compared.
        const int finns = w.Count("ArtillerySoldierFIN"), soviets = w.Count("ArtillerySoldierRUS");
        Object& gun = w.Spawn("FieldGunLeFH18", {20.f, 0.f, 40.f});
        gun.GetComponent<CannonControl>()->Faction = side;
        w.Frames(2);
        EXPECT_EQ(w.Count("ArtillerySoldierFIN") - finns, side == 1 ? 2 : 0);
        EXPECT_EQ(w.Count("ArtillerySoldierRUS") - soviets, side == 2 ? 2 : 0);
        EXPECT_EQ(w.Logged("has no artillery soldier"), side == 3);
        // With no gunner spawned there is nothing to measure, and the reference below would be
        // dereferenced empty.
        if (side == 3) continue;
        const Object& gunner = *gun.GetComponent<CannonControl>()->SoldierArtillery;
        EXPECT_LT(glm::distance(gunner.GetTransform().Position(), Vector3(20.f, 0.f, 38.f)), 0.5f) << "2 m behind the gun";
    }
}

TEST(FieldGun, ThePlayersReloadRangeFollowsTheTypeAndTheArtilleryBranch) {
    struct Case {
        int Type, Branch;
        float Min, Max;
    };
    // Branch 3 is the artillery: type 1 reloads in 6 to 8 there against 8 to 10 in branch 1, and
    // type 2 in 4 to 6 against 6 to 8. Type 5 does not follow that step, its minimum being 2 in
    // branch 1 and 8 in branch 3, so a row cannot be derived from its neighbours.
    const Case cases[] = {{1, 3, 6, 8}, {1, 1, 8, 10}, {2, 3, 4, 6}, {2, 1, 6, 8}, {3, 3, 1, 1},
                          {4, 1, 3, 4},  {5, 3, 8, 10}, {5, 1, 2, 10}, {7, 1, 8, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.Type) + ", branch " + std::to_string(c.Branch));
        auto w = Field();
        // Set before the gun exists, so the range it works out in its first frames already sees
        // the branch.
        GameManager::Instance->ArmyBranchType = c.Branch;
        CannonControl& gun = SpawnGun(w, {30.f, 0.f, 30.f}, c.Type);
        w.Frames(2);
        EXPECT_FLOAT_EQ(gun.FromCannonAI->ReloadMin, c.Min);
        EXPECT_FLOAT_EQ(gun.FromCannonAI->ReloadMax, c.Max);
    }
}

// Only the player's shot kicks the gun and counts as his; canister never does; a ship's shell
// makes no crater.
TEST(FieldGun, AShotIsThePlayersOnlyWhenHeMansTheGunAndNeverCanister) {
    struct Case {
        const char* Name;
        bool Player, Naval;
        int Ammunition;
        int Projectiles;
        bool Credited, Kicked;
    };
    const Case cases[] = {
        {"the crew's shell", false, false, 2, 1, false, false},
        {"a ship's shell", false, true, 2, 1, false, false},
        {"the player's shell", true, false, 2, 1, true, true},
        {"the player's canister", true, false, 4, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto w = Field();
        w.Seconds(0.5);
        CannonControl& gun = SpawnGun(w, {40.f, 0.f, 40.f});
        // The gun gets a second to settle on the ground. Without it, movement while settling could
        // be mistaken for the kick measured from the rest height below.
        w.Seconds(1);
        gun.PlayerOperating = c.Player;
        gun.NavalGun = c.Naval;
        gun.ProjectileType = c.Ammunition;
        const int shells = w.Count("FieldGunShell"), balls = w.Count("CanisterBall");
        const float rest = gun.GetTransform().Position().y;
        gun.FireShot(3.f);
        // No frame is stepped between the shot and the count, so FireShot must have spawned its
        // projectiles by the time it returns. Adding both kinds lets one number serve shells and
        // canister: one shell, or four balls from a single shot.
        EXPECT_EQ(w.Count("FieldGunShell") - shells + w.Count("CanisterBall") - balls, c.Projectiles);
        // Canister balls are held in references of their own, so the shot to inspect depends on
        // the ammunition; the first ball stands for the four.
        Object* shot = c.Ammunition == 4 ? gun.ProjectileCanister1.Get() : gun.Projectile.Get();
        ASSERT_TRUE(shot);
        const CannonProjectile& p = *shot->GetComponent<CannonProjectile>();
        EXPECT_EQ(p.ShotByPlayer, c.Credited);
        EXPECT_EQ(p.ShotByShip, c.Naval);
        float highest = rest;
        // The peak is kept, not the last height, because a kicked gun comes down again. The height
        // is read before each step, so the readings run from the moment of the shot to five frames
        // after it.
        for (int frame = 0; frame < 6; ++frame, w.Frames(1)) highest = std::max(highest, gun.GetTransform().Position().y);
        EXPECT_EQ(highest > rest + 0.001f, c.Kicked);
        EXPECT_EQ(gun.PlayerReloaded, false);
    }
}

} // namespace
