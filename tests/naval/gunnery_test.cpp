// AI gunnery: a ship under her own brain turns a battery on her ship target and fires broadsides of
// solid shot, elevated by the target's distance; and she shells the first enemy soldier her land
// sensor found with whichever battery bears on him.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "artillery/CannonControl.h"
#include "artillery/CannonProjectile.h"
#include "naval/IroncladAI.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Duel = "tests/scenes/naval/duel.json";
constexpr const char* Shore = "tests/scenes/naval/shore.json";

IroncladControl& Ship(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<IroncladControl>(); }

bool Fired(const std::vector<Ref<CannonControl>>& guns) {
    for (const Ref<CannonControl>& gun : guns)
        if (!gun->Projectile) return false;
    return !guns.empty();
}

int ShotType(const std::vector<Ref<CannonControl>>& guns) {
    const CannonProjectile* shot = guns[0]->Projectile ? guns[0]->Projectile->GetComponent<CannonProjectile>() : nullptr;
    return shot ? shot->ProjectileType : 0;
}

float Pitch(const std::vector<Ref<CannonControl>>& guns) {
    return std::remainder(guns[0]->BarrelObject->GetTransform().LocalEulerAngles().x, 360.f);
}

// The quarry put at a bearing (degrees from her bow, positive to starboard) and distance from
// Hunter, a moment before Hunter's brain takes her helm at 30 s.
void QuarryAt(TestWorld& w, float bearing, float distance) {
    w.Seconds(29.5);
    const Transform& hunter = Ship(w, "Hunter").GetTransform();
    const float r = glm::radians(bearing);
    const Vector3 at = hunter.Position() + hunter.Forward() * (std::cos(r) * distance) + hunter.Right() * (std::sin(r) * distance);
    IroncladControl& quarry = Ship(w, "Quarry");
    quarry.BoatRigidbody->Teleport(at, quarry.GetTransform().Rotation());
}

TEST(Gunnery, TheBatteryThatBearsFiresSolidShotAtHerTarget) {
    struct Case {
        const char* Name;
        float Bearing;
        bool Front, Port, Starboard;
    };
    const Case cases[] = {
        {"2 degrees to port of the bow", -2.f, true, false, false},
        {"2 degrees off the port beam", -88.f, false, true, false},
        {"2 degrees off the starboard beam", 88.f, false, false, true},
        {"on the port quarter, no battery bears", -135.f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Duel);
        IroncladControl& hunter = Ship(w, "Hunter");
        QuarryAt(w, c.Bearing, 250.f);
        w.Seconds(1);
        ASSERT_TRUE(hunter.FromIroncladMotor->NavColSailing);
        ASSERT_EQ(hunter.RefIroncladAI->TargetMain.Get(), &w.Find("Quarry"));
        EXPECT_EQ(Fired(hunter.CannonsFront), c.Front);
        EXPECT_EQ(Fired(hunter.CannonsLeft), c.Port);
        EXPECT_EQ(Fired(hunter.CannonsRight), c.Starboard);
        for (const auto* side : {&hunter.CannonsFront, &hunter.CannonsLeft, &hunter.CannonsRight})
            if (Fired(*side)) EXPECT_EQ(ShotType(*side), 1) << "solid shot at a ship";
        EXPECT_EQ(hunter.CannonsFrontReady, !c.Front);
        EXPECT_EQ(hunter.CannonsLeftReady, !c.Port);
        EXPECT_EQ(hunter.CannonsRightReady, !c.Starboard);
    }
}

// On the port beam the circling direction flips every frame, fired or not; on the starboard beam
// only with the volley.
TEST(Gunnery, APortTargetFlipsTheCircleEveryFrameAStarboardOneOnlyWithItsVolley) {
    for (const float bearing : {-89.f, 89.f}) {
        SCOPED_TRACE(bearing);
        TestWorld w = TestWorld::Load(Duel);
        IroncladControl& hunter = Ship(w, "Hunter");
        QuarryAt(w, bearing, 250.f);
        w.Seconds(1);
        ASSERT_TRUE(bearing < 0 ? Fired(hunter.CannonsLeft) : Fired(hunter.CannonsRight));
        int flips = 0;
        bool last = hunter.FromIroncladMotor->AimRotateRight;
        for (int i = 0; i < 6; ++i) {
            w.Frames(1);
            flips += hunter.FromIroncladMotor->AimRotateRight != last;
            last = hunter.FromIroncladMotor->AimRotateRight;
        }
        if (bearing < 0) EXPECT_EQ(flips, 6);
        else EXPECT_EQ(flips, 0);
    }
}

// The barrels of the side that fires take e = 1 - clamp(d / (800 +- 100), 0, 1): point-blank 1
// (+2 degrees), beyond 900 m 0 (-6 degrees); the side is loaded, and fires, again 15 s after its
// volley.
TEST(Gunnery, TheElevationFollowsTheTargetsDistanceAndTheSideReloadsIn15s) {
    for (const auto& [distance, pitch] : {std::pair{0.f, 2.f}, std::pair{950.f, -6.f}}) {
        SCOPED_TRACE(distance);
        TestWorld w = TestWorld::Load(Duel);
        IroncladControl& hunter = Ship(w, "Hunter");
        QuarryAt(w, -2.f, 250.f);
        hunter.RefIroncladAI->TargetMainDistanceSqr = distance * distance;
        w.Seconds(0.6);
        ASSERT_TRUE(Fired(hunter.CannonsFront));
        EXPECT_NEAR(Pitch(hunter.CannonsFront), pitch, 0.01f);
        w.Seconds(14.5);
        EXPECT_FALSE(hunter.CannonsFrontReady);
        for (const Ref<CannonControl>& gun : hunter.CannonsFront) gun->Projectile = nullptr;
        w.Seconds(0.6);
        EXPECT_TRUE(Fired(hunter.CannonsFront)) << "loaded again and fired again at once";
    }
}

// A ship of kind 3 with a target turns her bow to it and never circles; a torpedo boat whose spar
// charge is spent neither turns to it nor circles.
TEST(Gunnery, AKindThreeShipTurnsToHerTargetATorpedoBoatCoolingDownHoldsOn) {
    for (const bool torpedoBoatCoolingDown : {false, true}) {
        SCOPED_TRACE(torpedoBoatCoolingDown);
        TestWorld w = TestWorld::Load(Duel);
        IroncladControl& hunter = Ship(w, "Hunter");
        hunter.ShipType = 3;
        hunter.TorpedoBoat = hunter.TorpedoBoatChargeCoolingDown = torpedoBoatCoolingDown;
        QuarryAt(w, 135.f, 250.f);
        w.Seconds(3);
        const IroncladMotor& motor = *hunter.FromIroncladMotor;
        if (torpedoBoatCoolingDown) {
            EXPECT_FLOAT_EQ(motor.Torque.y, 0.f);
            EXPECT_LT(std::abs(hunter.BoatRigidbody->AngularVelocity().y), 0.01f) << "no turn, no circle";
        } else {
            EXPECT_GT(motor.Torque.y, 0.f) << "hard to starboard, towards the target";
            EXPECT_GT(hunter.BoatRigidbody->AngularVelocity().y, 0.f);
        }
    }
}

// The land sensor's pulse lists the living enemy soldiers it touches; the first is shelled with
// e = 0.75 - clamp(y / 50, 0, 0.5) - clamp(d / (300 +- 25), 0, 1), 30 m off the beam at sea level
// 0.641 to 0.658; the other waits for the next pulse.
TEST(Gunnery, SheShellsTheFirstEnemySoldierHerLandSensorFound) {
    TestWorld w = TestWorld::Load(Shore);
    IroncladControl& gunboat = Ship(w, "Gunboat");
    const Vector3 beam = gunboat.GetTransform().Position() - gunboat.GetTransform().Right() * 30.f;
    w.Spawn("SoldierS", {beam.x, 0.05f, beam.z});
    w.Spawn("SoldierS", {beam.x - 15.f, 0.05f, beam.z + 60.f});
    w.Spawn("SoldierN", {beam.x, 0.05f, beam.z - 40.f});
    IroncladAI& ai = *gunboat.RefIroncladAI;
    for (int i = 0; i < 60 * 6 && ai.EnemySoldiersNear.empty(); ++i) w.Frames(1);
    ASSERT_EQ(ai.EnemySoldiersNear.size(), 2u) << "both enemies, not the man of her own side";
    for (const ObjectRef& man : ai.EnemySoldiersNear) EXPECT_EQ(man->Tag, "SoldierS");
    w.Frames(1);
    ASSERT_TRUE(Fired(gunboat.CannonsLeft));
    EXPECT_EQ(ShotType(gunboat.CannonsLeft), 2) << "shell ashore";
    const Vector3 first = ai.EnemySoldiersNear.front()->GetTransform().Position();
    const float d = glm::length(first - gunboat.GetTransform().Position());
    const float e = (Pitch(gunboat.CannonsLeft) / 4.f + 1.5f) / 2.f;
    EXPECT_GE(e, 0.75f - d / 275.f - 0.002f);
    EXPECT_LE(e, 0.75f - d / 325.f + 0.002f);
}

// A soldier taken out of play after the pulse found him is passed over: the next in the list is
// the one the batteries look for.
TEST(Gunnery, ASoldierGoneSinceThePulseIsPassedOver) {
    TestWorld w = TestWorld::Load(Shore);
    IroncladControl& gunboat = Ship(w, "Gunboat");
    const Vector3 beam = gunboat.GetTransform().Position() - gunboat.GetTransform().Right() * 30.f;
    w.Spawn("SoldierS", {beam.x, 0.05f, beam.z});
    w.Spawn("SoldierS", {beam.x - 10.f, 0.05f, beam.z});
    IroncladAI& ai = *gunboat.RefIroncladAI;
    // The sides fired once before the pulse, so the list stands until they have reloaded.
    gunboat.CannonsFrontStartReloadAI();
    gunboat.CannonsLeftStartReloadAI();
    gunboat.CannonsRightStartReloadAI();
    for (int i = 0; i < 60 * 6 && ai.EnemySoldiersNear.size() < 2; ++i) w.Frames(1);
    ASSERT_EQ(ai.EnemySoldiersNear.size(), 2u);
    Object* next = ai.EnemySoldiersNear[1].Get();
    w->Destroy(*ai.EnemySoldiersNear.front());
    w.Frames(2);
    ASSERT_EQ(ai.EnemySoldiersNear.size(), 1u);
    EXPECT_EQ(ai.EnemySoldiersNear.front().Get(), next);
}

TEST(Gunnery, OnlyShipsOfTheTwoSidesFindEnemiesAshore) {
    struct Case {
        int Faction;
        const char* Soldier;
        bool Found;
    };
    for (const Case& c : {Case{1, "SoldierS", false}, Case{1, "SoldierN", true}, Case{3, "SoldierN", false}, Case{3, "SoldierS", false}}) {
        SCOPED_TRACE(std::to_string(c.Faction) + " " + c.Soldier);
        TestWorld w = TestWorld::Load(Shore);
        IroncladControl& gunboat = Ship(w, "Gunboat");
        gunboat.Faction = c.Faction;
        const Vector3 beam = gunboat.GetTransform().Position() - gunboat.GetTransform().Right() * 30.f;
        w.Spawn(c.Soldier, {beam.x, 0.05f, beam.z});
        bool found = false;
        for (int i = 0; i < 60 * 6 && !found; ++i) {
            w.Frames(1);
            found = !gunboat.RefIroncladAI->EnemySoldiersNear.empty();
        }
        EXPECT_EQ(found, c.Found);
    }
}

// Out at sea off the harbour the Finnish patrol and the Soviet steamer see each other, cast off and
// trade broadsides.
TEST(Gunnery, OffTheHarbourThePatrolAndTheSovietSteamerFight) {
    TestWorld w = TestWorld::Load("Harbour");
    IroncladControl& kama = Ship(w, "Kama");
    std::vector<IroncladControl*> fleet{&kama, &Ship(w, "Isku"), &Ship(w, "Ilmarinen")};
    bool sawEnemy = false, fired = false;
    for (int second = 0; second < 90 && !(sawEnemy && fired); ++second) {
        w.Seconds(1);
        sawEnemy = sawEnemy || kama.RefIroncladAI->TargetMain;
        for (const IroncladControl* ship : fleet)
            fired = fired || !ship->CannonsFrontReady || !ship->CannonsLeftReady || !ship->CannonsRightReady;
    }
    EXPECT_TRUE(sawEnemy) << "the Soviet steamer takes an enemy for her target";
    EXPECT_TRUE(fired) << "a broadside is fired";
}

} // namespace
