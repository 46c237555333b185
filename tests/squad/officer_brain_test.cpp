// The officer's brain, sensor and body on open ground: the march on his side's objective, the
// cavalry call, the choice of target and weapon, crew posts and captured pieces, the pistol's
// bullets, a shot that dies with him, and the defender drawn once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/UnionStrategyManager.h"
#include "infantry/SoldierCTRL.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "squad/OfficerAI.h"
#include "support/TestWorld.h"

namespace {

// Each case builds a fresh world with an officer and the few objects that matter to him, then
// either lets time run so that his own passes act, or fills Targets by hand and calls
// TargetAnalysis directly. The outcome is read from his body's Opmode, his waypoint, his pending
// calls and the side managers' objectives. PlayerMotor::PlayerPos is shared by all the tests and
// decides whether officers rest or stay awake, so it is part of every setup. Positions are written
// relative to the ground and raised to the field's top by On.
constexpr float Ground = 2.f;                  // the field's top

// PlayerPos is static and outlives a world: the cavalry test leaves it 2000 m away, where officers
// go to rest. It is therefore put back before each load. The seed fixes the random draws, so a
// failing case can be repeated.
TestWorld Field(uint32_t seed = 1) {
    PlayerMotor::PlayerPos = Vector3(0.f, Ground, 0.f);
    return TestWorld::Load("tests/scenes/squad/officer_field.json", {.Seed = seed});
}

Vector3 On(Vector3 at) { return at + Vector3(0.f, Ground, 0.f); }

OfficerAI& Brain(Object& o) { return *o.GetComponent<OfficerAI>(); }
SoldierMotor& Body(Object& o) { return *o.GetComponent<SoldierMotor>(); }

// An officer who neither stays back as a defender nor takes his own side's sector for another.
Object& Officer(TestWorld& w, const char* kind, Vector3 at) {
    Object& o = w.Spawn(kind, On(at));
    // This flag is otherwise drawn at random, which would make the march depend on the seed.
    Brain(o).Defender = false;
    Body(o).Sector = 1;
    return o;
}

// A Finnish soldier's body (a Soviet officer's enemy), standing where he is put.
Object& Finn(TestWorld& w, Vector3 at) {
    // The tag makes him an enemy, not the kind: the bullet test puts in the same "Man" as
    // "SoldierN" to face a Finnish officer.
    return w.PutIntoPlay("Man", On(at), Quaternion(1.f, 0.f, 0.f, 0.f), [](Object& o) { o.Tag = "SoldierS"; });
}

// A kinematic body is not moved by forces or gravity, so the distances a case is built on stay
// exact. An object without a rigid body is left as it is.
void Hold(Object& o) {
    if (Rigidbody* rb = o.GetComponent<Rigidbody>()) rb->IsKinematic = true;
}

} // namespace

// --- the march ----------------------------------------------------------------------------------

TEST(OfficerMarch, TheSideSetToDefendTheDistanceAndTheWaypointDecideWhetherHeAdvances) {
    struct Case {
        const char* What;
        int Faction;
        bool Defending;
        float ObjectiveAt;                     // metres north
        bool Advances;
    };
    // Side 2 advances whether or not Defending is set, side 1 only when it is. The last two rows
    // keep the first row's officer and change only the distance, so 1001 m and 60 m alone must
    // hold him back.
    for (const Case& c : {Case{"a Soviet officer not set to defend", 2, false, 300.f, true},
                          Case{"a Soviet officer set to defend", 2, true, 300.f, true},
                          Case{"a Finnish officer not set to defend", 1, false, 300.f, false},
                          Case{"a Finnish officer set to defend", 1, true, 300.f, true},
                          Case{"an objective 1001 m away", 2, false, 1001.f, false},
                          Case{"a waypoint at most 100 m away", 2, false, 60.f, false}}) {
        TestWorld w = Field();
        Object& officer = Officer(w, c.Faction == 2 ? "OfficerRUS" : "OfficerFIN", {0.f, 0.f, 0.f});
        Body(officer).Defending = c.Defending;
        Object& objective = w.PutIntoPlay("Objective", On({0.f, 0.f, c.ObjectiveAt}));
        // Each side reads its objective from its own manager, so one stored with the other side's
        // manager would leave this officer without a goal.
        if (c.Faction == 2) UnionStrategyManager::Instance->ObjectivePrimary = &objective;
        else ConfederacyStrategyManager::Instance->ObjectivePrimary = &objective;
        w.Seconds(4.6);
        EXPECT_EQ(Body(officer).Opmode == 3, c.Advances) << c.What;
        if (!c.Advances) continue;
        const Vector3 offset = Brain(officer).Waypoint - objective.GetTransform().Position();
        // The bounds are uneven: with the objective at z = 300 the waypoint's z may run from 280
        // to 319. Its height must equal the objective's exactly.
        EXPECT_TRUE(offset.x >= -20.f && offset.x <= 19.f && offset.z >= -20.f && offset.z <= 19.f && offset.y == 0.f)
            << c.What << ": the waypoint lies within 20 m of the objective";
    }
}

TEST(OfficerMarch, DefendersAreDrawnOncePerOfficerNotAtEveryWakeUp) {
    TestWorld w = Field(3);
    std::vector<Object*> officers;
    for (int i = 0; i < 40; ++i)
        officers.push_back(&w.Spawn("OfficerRUS", On({static_cast<float>(i) * 2.f, 0.f, 0.f})));
    w.Frames(1);
    auto defenders = [&] {
        std::vector<bool> drawn;
        for (Object* o : officers) drawn.push_back(Brain(*o).Defender);
        return drawn;
    };
    const std::vector<bool> first = defenders();
    const int count = static_cast<int>(std::count(first.begin(), first.end(), true));
    // Both values must occur among the 40 officers. If all were alike, the comparison at the end
    // could hardly tell a new draw from the old one.
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 15);
    for (int round = 0; round < 3; ++round) {
        PlayerMotor::PlayerPos = Vector3(0.f, Ground, 2000.f);   // he goes far: they rest
        w.Seconds(5);
        // Proves that everyone really went to rest in this round; otherwise the final comparison
        // would pass without a single wake-up having been tested.
        for (Object* o : officers) ASSERT_TRUE(o->GetComponent<SoldierCTRL>()->Disabled);
        PlayerMotor::PlayerPos = Vector3(0.f, Ground, 0.f);      // he comes back: they wake
        w.Seconds(12);
        for (Object* o : officers) ASSERT_FALSE(o->GetComponent<SoldierCTRL>()->Disabled);
    }
    // Compares officer by officer, so two men who swapped flags would fail even though the number
    // of defenders stayed the same.
    EXPECT_EQ(defenders(), first);
}

// --- the cavalry call ----------------------------------------------------------------------------

TEST(OfficerCavalryCall, EightEnemiesInSightWithABearerCallTheRidersUntilAMinuteOrTwoAfterHisLastPass) {
    // Both runs have the bearer and the wall, so the eighth man alone makes the difference.
    for (const int enemies : {8, 7}) {
        TestWorld w = Field();
        Object& officer = Officer(w, "OfficerRUS", {0.f, 0.f, 0.f});
        Body(officer).FlagBearer = true;
        // Behind a wall: seen by the sensor, out of the line of fire.
        w.PutIntoPlay("Wall", On({0.f, 0.f, 20.f}));
        for (int i = 0; i < enemies; ++i) Finn(w, {static_cast<float>(i) * 2.f - 8.f, 0.f, 40.f});
        // A reference to the manager's own entry, so the later checks and the waiting loop see the
        // moment it is cleared.
        ObjectRef& call = UnionStrategyManager::Instance->ObjectiveSecondary;
        w.Seconds(8);
        if (enemies == 7) {
            EXPECT_FALSE(call) << "seven enemies call no one";
            continue;
        }
        ASSERT_EQ(call.Get(), &officer);
        ASSERT_EQ(Brain(officer).Targets.size(), 8u);

        // He goes to rest with the player far away: the pass that finds it is his last.
        PlayerMotor::PlayerPos = Vector3(0.f, Ground, 2000.f);
        // Time advances one frame at a time to catch the moment of rest to within a frame. The 20
        // s bound ends the loop if he never rests, and the assertion after it reports that.
        const SoldierCTRL& ctrl = *officer.GetComponent<SoldierCTRL>();
        while (!ctrl.Disabled && w->Now() < 20.0) w.Frames(1);
        ASSERT_TRUE(ctrl.Disabled);
        // The wait runs to 130 s, past the 120 s limit, so a call that ends late fails on its time
        // and one that never ends fails on still being set. The 0.1 s margins allow for measuring
        // in whole frames.
        const double lastPass = w->Now();
        while (call && w->Now() < lastPass + 130.0) w.Frames(1);
        EXPECT_FALSE(call);
        EXPECT_GE(w->Now() - lastPass, 59.9);
        EXPECT_LE(w->Now() - lastPass, 120.1);
    }
}

// --- the fight -----------------------------------------------------------------------------------

TEST(OfficerFight, TheSquaredDistanceChoosesSabrePistolOrRammer) {
    enum class Blow { Sabre, Pistol, Rammer, None };
    struct Case {
        const char* What;
        bool Player;
        Vector3 At;                            // from the officer; whole metres, so the squares are exact
        bool Artillerist;
        Blow Expected;
    };
    // The sabre reaches farther against the player: at 25 he still gets it, while a soldier at 8
    // already draws the pistol. An artillerist uses the rammer at 8 and, at 9, nothing, not even
    // the pistol.
    for (const Case& c : {Case{"a soldier at squared distance 5", false, {1.f, 0.f, 2.f}, false, Blow::Sabre},
                          Case{"a soldier at squared distance 8", false, {2.f, 0.f, 2.f}, false, Blow::Pistol},
                          Case{"the player at squared distance 25", true, {3.f, 0.f, 4.f}, false, Blow::Sabre},
                          Case{"the player at squared distance 26", true, {1.f, 0.f, 5.f}, false, Blow::Pistol},
                          Case{"an artillerist's soldier at squared distance 8", false, {2.f, 0.f, 2.f}, true, Blow::Rammer},
                          Case{"an artillerist's soldier at squared distance 9", false, {0.f, 0.f, 3.f}, true, Blow::None}}) {
        TestWorld w = Field();
        Object& officer = Officer(w, "OfficerArtilleryRUS", {0.f, 0.f, 0.f});
        Hold(officer);
        // Every row spawns the same artillery officer, so this flag, and not his kind, decides
        // between rammer and sabre or pistol.
        Body(officer).Artillerist = c.Artillerist;
        Object& target = c.Player ? w.PutIntoPlay("Player", On(c.At)) : Finn(w, c.At);
        Hold(target);
        w.Frames(1);
        OfficerAI& brain = Brain(officer);
        // The list is set by hand and analysed at once, with no frame in between, so neither the
        // sensor nor a pass of his own can change what is checked.
        brain.Targets = {&target};
        brain.TargetAnalysis();
        // Sabre and rammer show at once through their damage colliders. The pistol is fired by a
        // delayed call, so right after the analysis it can be seen only as a pending FirePistol.
        const Blow blow = Shown(brain.SaberDmgCol)         ? Blow::Sabre
                          : Shown(brain.RammerToolDmgCol)  ? Blow::Rammer
                          : brain.IsInvoking("FirePistol") ? Blow::Pistol
                                                           : Blow::None;
        EXPECT_EQ(blow, c.Expected) << c.What;
        EXPECT_EQ(Body(officer).Opmode == 2, c.Expected == Blow::Pistol) << c.What;
    }
}

TEST(OfficerFight, TheNearerEnemyListedFirstKeepsHisChoiceAndTheDeadAndGoneAreNeverDrawn) {
    // The same choice is required for six seeds, so it cannot rest on one lucky draw.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        TestWorld w = Field(seed);
        Object& officer = Officer(w, "OfficerRUS", {0.f, 0.f, 0.f});
        Object& near = Finn(w, {0.f, 0.f, 10.f});
        Object& far = Finn(w, {4.f, 0.f, 50.f});
        // The squared distances are 41 for the dead man and 89 for the one about to go, both below
        // the 100 of the near one. Either would win if he were still considered.
        Object& dead = Finn(w, {-4.f, 0.f, 5.f});
        Object& gone = Finn(w, {-8.f, 0.f, 5.f});
        for (Object* o : {&officer, &near, &far, &dead, &gone}) Hold(*o);
        Body(dead).SoldierDeath();
        w.Frames(1);
        OfficerAI& brain = Brain(officer);
        brain.Targets = {&dead, &near, &gone, &far};
        // He is removed only after being listed, so the analysis meets an entry whose object no
        // longer exists. The dead man's object is still there, which makes him a separate case.
        w.Kill(gone);
        w.Frames(2);
        brain.TargetAnalysis();
        EXPECT_EQ(brain.TargetMain.Get(), &near) << "seed " << seed << ": 100 m² beats 2516 m²";
        // TargetDistance holds the square: 10 m gives 100.
        EXPECT_EQ(brain.TargetDistance, 100.f);
        EXPECT_EQ(brain.Targets.Entries(), (std::vector<ObjectRef>{&near, &far})) << "the dead and the gone are dropped";
    }
}

TEST(OfficerFight, HisBulletsFlyOnHisSidesLayerAndAShotPendingAtHisDeathIsNeverFired) {
    struct Case {
        const char* Kind;
        const char* EnemyTag;
        int Layer;
        bool KilledWithTheShotPending;
    };
    for (const Case& c : {Case{"OfficerRUS", "SoldierS", 18, false}, Case{"OfficerFIN", "SoldierN", 17, false},
                          Case{"OfficerRUS", "SoldierS", 18, true}}) {
        TestWorld w = Field();
        Object& officer = Officer(w, c.Kind, {0.f, 0.f, 0.f});
        Object& enemy = w.PutIntoPlay("Man", On({0.f, 0.f, 30.f}), Quaternion(1.f, 0.f, 0.f, 0.f),
                                      [&](Object& o) { o.Tag = c.EnemyTag; });
        Hold(officer);
        Hold(enemy);
        w.Frames(1);
        OfficerAI& brain = Brain(officer);
        brain.Targets = {&enemy};
        brain.TargetAnalysis();
        // Without a shot known to be pending, the row where he is killed would pass simply because
        // none was coming.
        ASSERT_TRUE(brain.IsInvoking("FirePistol")) << c.Kind;
        Body(officer).Aiming = true;           // the aim the body takes on its own within seconds
        // He dies with the shot pending and the aim already set, so his death is all that
        // separates this row from the first.
        if (c.KilledWithTheShotPending) Body(officer).SoldierDeath();
        // Stops in the frame the bullet appears, so its layer is read at once. The dead officer is
        // watched for all 45 frames.
        for (int frame = 0; frame < 45 && !brain.MusketProjectile; ++frame) w.Frames(1);
        if (c.KilledWithTheShotPending) {
            EXPECT_FALSE(brain.MusketProjectile) << "a dead man fires nothing";
            continue;
        }
        ASSERT_TRUE(brain.MusketProjectile) << c.Kind;
        EXPECT_EQ(brain.MusketProjectile->Layer(), c.Layer) << c.Kind;
    }
}

// --- crew posts ----------------------------------------------------------------------------------

TEST(OfficerCrewPosts, AGunnerOfficerTakesAFreePostOrAnUnmannedEnemyGunForHisOwnSide) {
    struct Case {
        const char* What;
        int GunFaction;
        bool Manned;
        bool Taken;
        int FactionAfter;
    };
    // Sides 1 and 5 both count as foreign, and an unmanned gun of either becomes side 2's. A
    // manned one keeps both its side and its empty artillerist post.
    for (const Case& c : {Case{"his own side's free gun", 2, false, true, 2},
                          Case{"an unmanned gun of side 1", 1, false, true, 2},
                          Case{"an unmanned gun of a neighbour", 5, false, true, 2},
                          Case{"a manned enemy gun", 1, true, false, 1}}) {
        TestWorld w = Field();
        Object& officer = Officer(w, "OfficerArtilleryRUS", {0.f, 0.f, 0.f});
        Object& gun = w.PutIntoPlay("Gun", On({0.f, 0.f, 15.f}), Quaternion(1.f, 0.f, 0.f, 0.f), [&](Object& o) {
            auto& control = *o.GetComponent<CannonControl>();
            control.Faction = c.GunFaction;
            // The gun stands in as its own gunner, since the case needs only a filled post. The
            // officer would take a different one, CrewArtillerist, so a gunner alone must keep him
            // off the whole gun.
            if (c.Manned) control.CrewGunner = &o;
        });
        w.Seconds(11);                         // he looks every 300 physics steps, then a pass sends him
        const CannonControl& control = *gun.GetComponent<CannonControl>();
        EXPECT_EQ(control.CrewArtillerist.Get() == &officer, c.Taken) << c.What;
        EXPECT_EQ(control.Faction, c.FactionAfter) << c.What;
        if (c.Taken) EXPECT_EQ(Body(officer).Opmode, 4) << c.What << ": he goes to his post";
    }
}

TEST(OfficerCrewPosts, AHighRankOfficerTakesAMachineGunOnlyOnTheSovietSideStandingAtItsPostFacingBack) {
    for (const bool soviet : {true, false}) {
        TestWorld w = Field();
        Object& officer = Officer(w, soviet ? "OfficerRUS" : "OfficerFIN", {0.f, 0.f, 0.f});
        Body(officer).HighRankOfficer = true;
        // The gun belongs to side 5 in both runs, so it is foreign to either officer and only his
        // own side decides whether he takes it.
        Object& gun = w.PutIntoPlay("MachineGun", On({0.f, 0.f, 12.f}), Quaternion(1.f, 0.f, 0.f, 0.f),
                                    [](Object& o) { o.GetComponent<GatlingGunControl>()->Faction = 5; });
        w.Seconds(3.5);
        const GatlingGunControl& control = *gun.GetComponent<GatlingGunControl>();
        if (!soviet) {
            EXPECT_FALSE(control.CrewGunner);
            // The Finnish officer must not keep the post as a goal either, or he could still walk
            // to it later.
            EXPECT_FALSE(Brain(officer).CannonCrewPos);
            continue;
        }
        ASSERT_EQ(control.CrewGunner.Get(), &officer);
        EXPECT_EQ(control.Faction, 2);
        EXPECT_TRUE(Body(officer).OperatingMG);
        const Transform& post = control.CrewPosGunner->GetTransform();
        EXPECT_LT(glm::distance(officer.GetTransform().Position(), post.Position()), 0.3f);
        // The remainder folds the difference into -180 to 180 degrees. With the post at 180 and
        // the officer at 359.5, the plain difference is 359.5, but the folded one is -0.5 and
        // passes.
        const float heading = std::remainder(officer.GetTransform().EulerAngles().y - (post.EulerAngles().y - 180.f), 360.f);
        EXPECT_NEAR(heading, 0.f, 1.f);
    }
}
