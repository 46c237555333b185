// The soldier's body: its start-up and registration, its states and the force steering that takes it
// to its goal, and the squad's follow and stay orders, on the field of tests/scenes/infantry/body_field.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonControl.h"
#include "frame/GameManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"

namespace {

// The tests below start from this scene, and where a test runs a table of cases it loads the scene
// anew inside the loop, so no body, counter or registration carries over from one case to the
// next. PlayerMotor::PlayerPos is a static and not part of a loaded world, so a case that walks a
// man to the player sets it just before giving the order.
constexpr const char* Field = "tests/scenes/infantry/body_field.json";

// A copy of one of the field's person prototypes, switched on at a place; its start-up runs before
// the next frame, so the caller may set its fields first.
SoldierMotor& Person(TestWorld& w, const char* prototype, Vector3 at, float heading = 0.f) {
    // The place is used as given, with no ground height added, and the heading is in degrees about
    // the vertical. The prototype must carry a SoldierMotor, since the component is dereferenced
    // unchecked.
    return *w.PutIntoPlay(prototype, at, Math::Euler({0.f, heading, 0.f})).GetComponent<SoldierMotor>();
}

// Height is left out, so a goal set above or below the ground counts the same: a body at (3, 2, 4)
// is 5 m from the origin.
float LevelDistance(const SoldierMotor& body, Vector3 goal) {
    const Vector3 d = body.GetTransform().Position() - goal;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

// --- start-up -----------------------------------------------------------------------------------

TEST(SoldierStartUp, DrawsAnIdentityAndRegistersWithTheManagerOfItsFaction) {
    // Region is both the expected value of the body's own field and the index into the regime's
    // per-region counters and lists, so it has to stay within 0 to 2.
    struct Case {
        const char* Name;
        int Faction;
        bool Rebel;
        Vector3 At;
        int Region;
    };
    // The first two men share x = 2500 and differ only in z, so the first would land in region 2
    // like the second if the east were tested before the south. Only faction 2 is the home nation;
    // the neighbour and the rebel must leave the regime's counts at zero.
    const Case cases[] = {
        {"home-nation soldier in the south (the z test comes first)", 2, false, {2500, 0, -6000}, 1},
        {"home-nation soldier in the east", 2, false, {2500, 0, 0}, 2},
        {"soldier of the north-west neighbour", 3, false, {0, 0, 0}, 0},
        {"rebel", 1, true, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Field);
        SoldierMotor& body = Person(w, "Rifleman", c.At);
        // The faction is kept on the brain, not the body. It has to be set before the frame below,
        // because registration reads it during start-up.
        body.FromSoldierAI->Faction = c.Faction;
        body.Rebel = c.Rebel;
        body.Occupation = "Camel Driver";
        w.Frames(1);

        EXPECT_EQ(body.Region, c.Region);
        EXPECT_EQ(body.Address, "Kasr Amir") << "from 1969 the address is a city of the nation";
        EXPECT_EQ(body.Occupation, "Camel Driver") << "a man keeps the occupation of his template";
        // This has to be an ASSERT: on a shorter ID the substr or stoi below would throw instead
        // of failing cleanly.
        ASSERT_EQ(body.ID.size(), 6u);
        // The last two characters are the birth year counted back from 69, so a man of 30 carries
        // 39. With ages from 18 to 45 the year runs from 51 down to 24 and always fills its two
        // digits.
        EXPECT_EQ(std::stoi(body.ID.substr(4)), 69 - body.Age);
        EXPECT_GE(body.Age, 18);
        EXPECT_LE(body.Age, 45);
        EXPECT_TRUE(body.MusketLoaded);
        // The comparison is exact, so start-up has to take the place he was put at, not one he has
        // settled to.
        EXPECT_EQ(body.RallyPoint, c.At);

        Object* me = &body.GetObject();
        const RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
        const bool home = c.Faction == 2;
        EXPECT_EQ(regime.SoldiersDeployedTotal, home ? 1 : 0);
        EXPECT_EQ(regime.SoldiersDeployedInRegions[c.Region], home ? 1 : 0);
        // The order of the pointers matters, as the array is indexed by region number.
        const std::vector<ObjectRef>* regionLists[] = {&regime.SoldiersDeployedReg0, &regime.SoldiersDeployedReg1,
                                                       &regime.SoldiersDeployedReg2};
        EXPECT_EQ(regionLists[c.Region]->size(), home ? 1u : 0u);
        EXPECT_EQ(TunisiaManager::Instance->Soldiers, c.Faction == 3 ? 1 : 0);
        EXPECT_EQ(TunisiaManager::Instance->SoldiersDeployed.size(), c.Faction == 3 ? 1u : 0u);
        const auto& rebels = RebelStrategyManager::Instance->RebelsDeployed;
        // The size test comes first so that rebels[0] is not read from an empty list. For anyone
        // but a rebel the whole expression is false, which is what c.Rebel holds then.
        EXPECT_EQ(rebels.size() == 1 && rebels[0].Get() == me, c.Rebel);
    }
}

// Both people share one world, so the single total at the end settles two questions at once: the
// woman is counted and the officer is not. The woman is given the same occupation a man keeps in
// the test above, which shows that hers is replaced.
TEST(SoldierStartUp, AWomanAlwaysDrawsAnOccupationAndAnOfficerIsRegisteredNowhere) {
    TestWorld w = TestWorld::Load(Field);
    SoldierMotor& woman = Person(w, "Rifleman", {0, 0, 0});
    woman.Female = true;
    woman.Occupation = "Camel Driver";
    // He stands 5 m from the origin so that a rally point still at zero proves it was never set;
    // at the origin the two would look alike.
    SoldierMotor& officer = Person(w, "Body", {5, 0, 0});      // no soldier brain
    officer.Officer = true;
    w.Frames(1);

    EXPECT_NE(woman.Occupation, "Camel Driver");
    EXPECT_FALSE(woman.Occupation.empty());
    EXPECT_FALSE(officer.Occupation.empty());
    EXPECT_EQ(officer.TemperatureFactor, 0.f) << "an officer's start-up stops before the warmth is drawn";
    EXPECT_EQ(officer.RallyPoint, Vector3(0.f));
    EXPECT_EQ(RegimeStrategyManager::Instance->SoldiersDeployedTotal, 1) << "the woman soldier only";
}

// --- states and steering ------------------------------------------------------------------------

TEST(SoldierSteering, TheBodyWalksToItsGoalAndTakesTheStateItsArrivalGives) {
    // Order receives the goal and writes it wherever the walking state will look for it: the
    // player's position, an objective object, the last dry position or the defence post. Within
    // allows 1.5 m beyond the stopping distance in the first three cases and nothing extra at the
    // defence post.
    struct Case {
        const char* Name;
        Vector3 Goal;
        std::function<void(TestWorld&, SoldierMotor&, Vector3)> Order;
        float Within;                          // metres from the goal when it has come to rest
        int StateAfter;
    };
    // Opmode1 serves three of these walks: it heads for the player unless ReturningToDryLand or
    // Defending sends the man elsewhere. The state on arrival differs too: a follower stays in 1,
    // the objective and dry land end in 0, and a held post ends in 5.
    const Case cases[] = {
        {"follows the player and stops pushing within 5 m", {-30, 0, 25},
         [](TestWorld&, SoldierMotor& b, Vector3 goal) {
             PlayerMotor::PlayerPos = goal;
             b.Opmode1();
         },
         6.5f, 1},
        {"advances on its objective and stands within 6 m", {20, 0, 40},
         [](TestWorld& w, SoldierMotor& b, Vector3 goal) {
             // The objective must be in place before Opmode3, because the setter turns the body
             // towards it at once.
             Object& flag = w->CreateObject("Objective");
             flag.GetTransform().SetPosition(goal);
             b.CommandObjective = &flag;
             b.Opmode3();
         },
         7.5f, 0},
        {"walks back to dry land and stands within 5 m", {0, 0, -30},
         [](TestWorld&, SoldierMotor& b, Vector3 goal) {
             b.ReturningToDryLand = true;
             b.LastDryPosition = goal;
             b.Opmode1();
         },
         6.5f, 0},
        {"walks to its defence post and holds it within 2 m", {30, 0, 20},
         [](TestWorld&, SoldierMotor& b, Vector3 goal) {
             b.Defending = true;
             b.DefendPosition = goal;
             b.Opmode1();
         },
         2.f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Field);
        SoldierMotor& body = Person(w, "Body", {0, 0, 0});
        w.Frames(1);
        c.Order(w, body, c.Goal);
        const float start = LevelDistance(body, c.Goal);
        w.Seconds(3);
        EXPECT_LT(LevelDistance(body, c.Goal), start - 4.f) << "under way after 3 s";
        // This makes 28 s in all. The longest walk, to (20, 40), is about 44.7 m, so coming within
        // 7.5 m of it takes an average of some 1.3 m/s.
        w.Seconds(25);
        EXPECT_LT(LevelDistance(body, c.Goal), c.Within);
        EXPECT_EQ(body.Opmode, c.StateAfter);
        // The low speed tells a man who has stopped from one who happens to be passing through the
        // circle at that moment.
        EXPECT_LT(body.Speed, 0.5f) << "at rest";
    }
}

TEST(SoldierSteering, NoForceMovesABodyInAFormationOrWithoutSpeed) {
    // Each setting must hold the body back by itself, so they are tried one at a time, after the
    // start-up frame.
    const std::function<void(SoldierMotor&)> cases[] = {
        [](SoldierMotor& b) { b.SpeedMultiplier = 0.f; },
        [](SoldierMotor& b) { b.InFormation = true; },
    };
    for (const auto& setUp : cases) {
        TestWorld w = TestWorld::Load(Field);
        SoldierMotor& body = Person(w, "Body", {0, 0, 0});
        w.Frames(1);
        setUp(body);
        Object& flag = w->CreateObject("Objective");
        flag.GetTransform().SetPosition({0, 0, 40});
        body.CommandObjective = &flag;
        body.Opmode3();
        w.Seconds(5);
        EXPECT_LT(LevelDistance(body, {0, 0, 0}), 0.2f);
        // The state is still 3, so the order was taken and only the push is withheld; a body that
        // had ignored the order would also have stayed where it was.
        EXPECT_EQ(body.Opmode, 3);
    }
}

TEST(SoldierSteering, ASetterTurnsTheBodyToItsGoalAtOnce) {
    TestWorld w = TestWorld::Load(Field);
    SoldierMotor& body = Person(w, "Body", {0, 0, 0});
    w.Frames(1);
    Object& flag = w->CreateObject("Objective");
    // The goal lies 5 m up to show that height is dropped: the squared distance is 30 × 30 = 900,
    // where counting the height would give 925. No frame runs between the order and the checks, so
    // the turn is the setter's own work.
    flag.GetTransform().SetPosition({30, 5, 0});
    body.CommandObjective = &flag;
    body.Opmode3();
    const Vector3 forward = body.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.f, 1e-4f) << "level: only a turn about the vertical";
    EXPECT_NEAR(forward.y, 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(body.RelativePosMagnitudeSqr, 900.f);
}

// Near his post a defender takes it at once; a little farther off he walks on, where a follower
// would stop 5 m short.
TEST(SoldierSteering, ADefenderWalksOnToHisPostAndHoldsItWithinTwoMetres) {
    // The distances lie on both sides of the 2 m limit, and 3 and 4.5 m are also inside the 5 m at
    // which a follower stops. A defender using the follower's distance would never move in those
    // two cases.
    struct Case {
        float Distance;
        int StateAtOnce;
    };
    for (const Case& c : {Case{1.5f, 5}, Case{3.f, 1}, Case{4.5f, 1}}) {
        SCOPED_TRACE(c.Distance);
        TestWorld w = TestWorld::Load(Field);
        SoldierMotor& body = Person(w, "Body", {0, 0, 0});
        w.Frames(1);
        body.Defending = true;
        body.DefendPosition = {c.Distance, 0, 0};
        body.Opmode1();
        EXPECT_EQ(body.Opmode, c.StateAtOnce);
        w.Seconds(3);
        EXPECT_EQ(body.Opmode, 5);
        EXPECT_LE(LevelDistance(body, body.DefendPosition), 2.f);
        if (c.StateAtOnce == 5) { EXPECT_LT(LevelDistance(body, {0, 0, 0}), 0.2f) << "already there: he stays put"; }
        // He may take the post anywhere within 2 m of it, so staying put is measured from where he
        // actually stopped and not from the post.
        const Vector3 held = body.GetTransform().Position();
        w.Seconds(3);
        EXPECT_LT(LevelDistance(body, held), 0.1f) << "he stays at his post";
    }
}

TEST(SoldierSteering, TheGroundProbeReadsTheSlopeOfTerrainOnly) {
    struct Case {
        const char* Name;
        Vector3 At;
        float Heading;
        float Angle;                           // expected, degrees
    };
    // Level ground reads 90, uphill less and downhill more, and the factor is 90 over the angle:
    // 90 / 75 = 1.2 going up and 90 / 105, about 0.86, going down. On the building the angle stays
    // at 40 and the factor at 1, where a reading of its slope would have given 90 / 40 = 2.25.
    const Case cases[] = {
        {"level terrain", {0, 0, 0}, 0.f, 90.f},
        {"up the terrain ramp", {100, 5, 35}, 0.f, 75.f},
        {"down the terrain ramp", {100, 5, 35}, 180.f, 105.f},
        {"a building", {-100, 0.5f, 0}, 0.f, 40.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Field);
        SoldierMotor& body = Person(w, "Body", c.At, c.Heading);
        body.SpeedMultiplier = 0.f;             // stand, but in a walking state
        w.Frames(1);
        body.Opmode4();
        w.Frames(15);                           // 25 steps: at least one probe
        EXPECT_NEAR(body.SlopeAngle, c.Angle, 2.f);
        EXPECT_NEAR(body.SlopeFactor, c.Angle == 40.f ? 1.f : 90.f / c.Angle, 0.05f);
    }
}

// --- the person's body under its forces ------------------------------------------------------------

// The game's soldier template on level ground: its mass, drag and material against the steering
// force of each gait. A stroll's velocity is set outright, less what the feet's friction takes in
// the step; the pushed gaits accelerate as fast as 320 N (400 N charging) can move 70 kg and settle
// where drag and friction match the push.
TEST(PersonPhysics, OnLevelGroundAPersonWalksRunsAndChargesAtAPersonsPace) {
    struct Case {
        const char* Name;
        std::function<void(TestWorld&, SoldierMotor&)> Go;
        float AfterASecond;                    // at least, level metres per second
        float Settled;                         // about, after eight seconds
    };
    // At 200 m the objective stays out of reach: even 6 m/s for eight seconds covers only 48 m, so
    // no arrival slows the man before the last measurement.
    auto objective = [](TestWorld& w, SoldierMotor& b) {
        Object& flag = w->CreateObject("Objective");
        flag.GetTransform().SetPosition({0, 0, 200});
        b.CommandObjective = &flag;
    };
    const Case cases[] = {
        {"strolling at 1.5 m/s", [](TestWorld&, SoldierMotor& b) { b.SpeedCurrent = 75.f; }, 1.1f, 1.2f},
        {"following its goal", [](TestWorld&, SoldierMotor& b) {
             PlayerMotor::PlayerPos = {0, 0, 200};
             b.Opmode1();
         }, 1.2f, 4.f},
        {"advancing on its objective", [&](TestWorld& w, SoldierMotor& b) {
             objective(w, b);
             b.Opmode3();
         }, 1.2f, 4.f},
        {"charging with the bayonet", [&](TestWorld& w, SoldierMotor& b) {
             objective(w, b);
             b.BayonetCharge = true;
             b.Opmode3();
         }, 1.8f, 6.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Field);
        SoldierMotor& body = *w.Spawn("SoldierN", {0, 0, 0}).GetComponent<SoldierMotor>();
        w.Frames(1);
        const float stroll = body.SpeedCurrent = 75.f;
        c.Go(w, body);
        // The speed comes from the rigid body's own velocity without its vertical part, so small
        // bounces on the ground do not count as pace.
        auto levelSpeed = [&] {
            const Vector3 v = body.HumanRigidBody->Velocity();
            return std::sqrt(v.x * v.x + v.z * v.z);
        };
        for (int frame = 1; frame <= 240; ++frame) {          // eight seconds of 1/30 s frames
            // The idle tick redraws a stroll's speed now and then; the test holds it.
            if (body.Opmode == 0) body.SpeedCurrent = stroll;
            w.Frames(1);
            if (frame == 30) {
                EXPECT_GE(levelSpeed(), c.AfterASecond) << "a second after the order";
            }
        }
        EXPECT_NEAR(levelSpeed(), c.Settled, 0.25f);
    }
}

TEST(PersonPhysics, AJumpPeaksNearHalfAMetreAndAGrenadeAtFiveMetresShovesAPersonOnly) {
    // The explicit return type matters: without it the lambda would return a copy of the
    // component. The half second covers start-up and lets the body settle, so the position read
    // afterwards is a true resting one.
    auto standing = [](TestWorld& w) -> SoldierMotor& {
        SoldierMotor& body = *w.Spawn("SoldierN", {0, 0, 0}).GetComponent<SoldierMotor>();
        body.SpeedCurrent = 0.f;
        w.Seconds(0.5);
        return body;
    };
    // Time passes with the person standing still in his own right.
    auto stand = [](TestWorld& w, SoldierMotor& body, float seconds, const std::function<void()>& watch) {
        for (int i = 0; i < static_cast<int>(seconds * 30.f); ++i) {
            // The speed is zeroed before each frame because the idle tick may draw a new stroll,
            // which would add to the movement being measured.
            body.SpeedCurrent = 0.f;
            w.Frames(1);
            watch();
        }
    };
    {
        TestWorld w = TestWorld::Load(Field);
        SoldierMotor& body = standing(w);
        const float ground = body.GetTransform().Position().y;
        body.Jump();
        float peak = ground;
        // The height is sampled once after every frame, and the peak is taken relative to the
        // settled height, not to zero.
        stand(w, body, 2.f, [&] { peak = std::max(peak, body.GetTransform().Position().y); });
        EXPECT_GT(peak - ground, 0.38f);
        EXPECT_LT(peak - ground, 0.6f);
        EXPECT_NEAR(body.GetTransform().Position().y, ground, 0.02f) << "back on his feet";
    }
    {
        // A hand grenade's push: 5000 within 8 m, lifted by 1 m.
        TestWorld w = TestWorld::Load(Field);
        SoldierMotor& body = standing(w);
        const Vector3 before = body.GetTransform().Position();
        body.HumanRigidBody->AddExplosionForce(5000.f, {-5.f, 0.f, 0.f}, 8.f, 1.f);
        stand(w, body, 3.f, [] {});
        const float moved = LevelDistance(body, before);
        // This puts the distance into the test report as whole centimetres, cut off and not
        // rounded: 0.237 m is recorded as 23.
        RecordProperty("GrenadeAtFiveMetresMovesCentimetres", static_cast<int>(moved * 100.f));
        EXPECT_GT(moved, 0.02f);
        EXPECT_LT(moved, 0.5f) << "shoved, not thrown";
        EXPECT_GT(body.GetTransform().Position().x, before.x) << "away from the blast";
    }
}

// --- the squad's orders --------------------------------------------------------------------------

TEST(SquadFollowAndStay, SoldiersNearThePlayerFollowHimAndStayWhenTold) {
    TestWorld w = TestWorld::Load(Field);
    SoldierMotor& a = Person(w, "Rifleman", {0, 0, 0});
    SoldierMotor& b = Person(w, "Rifleman", {3, 0, 0});
    SoldierMotor& sailor = Person(w, "Rifleman", {6, 0, 0});
    SoldierMotor& marching = Person(w, "Rifleman", {9, 0, 0});
    sailor.Sailor = true;
    marching.InFormation = true;
    w.Frames(1);
    SoldierManager& squad = *SoldierManager::Instance;
    // The list of men near the player is filled by hand, so the test does not depend on how it is
    // gathered in play. The sailor and the marching man are in it too, which shows that the
    // command itself passes them over.
    for (SoldierMotor* s : {&a, &b, &sailor, &marching}) squad.SoldiersNear.emplace_back(&s->GetObject());
    PlayerMotor::PlayerPos = {0, 0, 40};

    squad.SoldiersNearFollowCommand();
    // The repeated order must not list anyone twice, as the exact comparison below checks along
    // with the order of the men.
    squad.SoldiersNearFollowCommand();
    EXPECT_EQ(squad.SoldiersFollowing, (std::vector<ObjectRef>{&a.GetObject(), &b.GetObject()})) << "once each";
    EXPECT_EQ(a.Opmode, 1);
    EXPECT_EQ(b.Opmode, 1);
    EXPECT_EQ(sailor.Opmode, 0);
    EXPECT_EQ(marching.Opmode, 0);
    w.Seconds(4);
    // He started 40 m from the player, so this asks for at least 5 m of progress in four seconds.
    EXPECT_LT(LevelDistance(a, PlayerMotor::PlayerPos), 35.f) << "the followers walk to him";

    squad.SoldiersStayCommand();
    EXPECT_TRUE(squad.SoldiersFollowing.empty());
    EXPECT_EQ(a.Opmode, 0);
    EXPECT_EQ(b.Opmode, 0);
    EXPECT_EQ(squad.SoldiersNear.size(), 4u) << "they are still near him";
}

TEST(SquadManCannon, TwoSoldiersNearTheGunCrewItUnlessTheEnemyStillMansIt) {
    // A gun is crewed only by two men together and only when no enemy is left on it. Each refused
    // case breaks just one of those conditions.
    struct Case {
        const char* Name;
        int GunFaction;                        // the player plays side 2
        int SoldiersNear;
        bool EnemyCrewLeft;
        bool Crewed;
    };
    const Case cases[] = {
        {"own gun", 2, 2, false, true},
        {"own gun, one soldier near", 2, 1, false, false},
        {"enemy gun still manned", 1, 2, true, false},
        {"abandoned enemy gun", 1, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Field);
        w->CreateObject("GameManager").AddComponent<GameManager>()->UnionFaction = true;
        Object& cannonObject = w.Find("Cannon");
        CannonControl& cannon = *cannonObject.GetComponent<CannonControl>();
        cannon.Faction = c.GunFaction;
        Object& enemy = w->CreateObject("EnemyGunner");
        if (c.EnemyCrewLeft) cannon.CrewGunner = &enemy;
        // ManCannon works on the manager's active gun and its type, so both are set by hand before
        // the call.
        ArtilleryManager::Instance->ActiveCannon = &cannonObject;
        ArtilleryManager::Instance->CannonType = 0;
        std::vector<SoldierMotor*> near;
        for (int i = 0; i < c.SoldiersNear; ++i) {
            near.push_back(&Person(w, "Rifleman", {25.f + 2.f * i, 0, -30}));
            SoldierManager::Instance->SoldiersNear.emplace_back(&near.back()->GetObject());
        }
        w.Frames(1);

        SoldierManager::Instance->ManCannon();

        // A refusal must leave everything as it was. With one soldier near, not even the gunner's
        // post is filled, and an enemy gun keeps both its crewman and its faction.
        if (!c.Crewed) {
            EXPECT_EQ(cannon.CrewArtillerist.Get(), nullptr);
            EXPECT_EQ(cannon.CrewGunner.Get(), c.EnemyCrewLeft ? &enemy : nullptr);
            EXPECT_EQ(cannon.Faction, c.GunFaction);
            for (SoldierMotor* s : near) EXPECT_EQ(s->Opmode, 0);
            continue;
        }
        // The posts go out in the order of SoldiersNear, gunner first. Artillerymen who find a gun
        // through their own sensor fill them the other way round, the artillerist's post first, as
        // the brain tests expect.
        EXPECT_EQ(cannon.CrewGunner.Get(), &near[0]->GetObject()) << "the gunner's post first";
        EXPECT_EQ(cannon.CrewArtillerist.Get(), &near[1]->GetObject());
        // The assignment is held on both sides: the gun names the man, and the man's brain holds
        // the post he walks to in state 4. A change to one side needs the matching change to the
        // other.
        EXPECT_EQ(near[0]->FromSoldierAI->CannonCrewPos.Get(), cannon.CrewPosGunner.Get());
        EXPECT_EQ(near[1]->FromSoldierAI->CannonCrewPos.Get(), cannon.CrewPosArtillerist.Get());
        EXPECT_EQ(cannon.Faction, 2) << "a captured gun serves the player's side";
        for (SoldierMotor* s : near) {
            EXPECT_EQ(s->Opmode, 4) << "off to the crew post";
            EXPECT_TRUE(s->Artillerist);
        }
    }
}

} // namespace
