// The soldier brain's orders: the march on its side's objective (range, the waypoint's spread, who
// stays put), the retreat point, the walk to a gun crew post, a formation's sixteen places, the
// campfire, and civilians turning rebel as loyalty falls, who leave the civilians' count as they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "front/ConfederacyStrategyManager.h"
#include "front/UnionStrategyManager.h"
#include "frame/TimeManager.h"
#include "government/CivilianManager.h"
#include "government/NationManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierCTRL.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "squad/FormationManager.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"
#include "player/PlayerMotor.h"
#include "orders_field.h"
#include "support/TestWorld.h"

namespace {

using namespace orders;

// A copy of one of the field's prototypes, awake, past its first frame (its start-up has drawn
// its defender flag, which the setup may then set as the case needs).
Object& Place(TestWorld& w, std::string_view prototype, Vector3 at,
              const std::function<void(SoldierMotor&, SoldierAI&)>& setup = {}) {
    Object* o = &SetDown(w, prototype, at);
    w.Frames(1);
    Brain(*o).Defender = false;
    if (setup) setup(Body(*o), Brain(*o));
    return *o;
}

Object& Marker(TestWorld& w, const char* name, Vector3 at) {
    Object& o = w->CreateObject(name);
    o.GetTransform().SetPosition(at);
    return o;
}

bool WithinSpread(const Vector3& waypoint, const Vector3& objective) {
    const float dx = waypoint.x - objective.x, dz = waypoint.z - objective.z;
    return dx >= -20.f && dx <= 19.f && dz >= -20.f && dz <= 19.f && waypoint.y == objective.y;
}

} // namespace

// --- the march on the objective ------------------------------------------------------------------

TEST(SoldierOrders, IdleSoldiersMarchOnTheirPlannersObjectiveWithinAThousandMetresUnlessTheyHoldTheirGround) {
    struct Case {
        const char* What;
        const char* Prototype;
        float Distance;                        // of the objective, metres east of him
        std::function<void(SoldierMotor&, SoldierAI&)> Setup;
        bool Marches;
        bool NewWaypoint;                      // a waypoint by the objective, marching or not
    };
    const Case cases[] = {
        {"Soviet, 999 m", "Soviet", 999.f, {}, true, true},
        {"Soviet, 1001 m", "Soviet", 1001.f, {}, false, false},
        {"Finn, 999 m", "Finn", 999.f, {}, true, true},
        {"Soviet within 100 m of the waypoint", "Soviet", 60.f, {}, false, true},
        {"Soviet defender", "Soviet", 500.f, [](SoldierMotor&, SoldierAI& b) { b.Defender = true; }, false, false},
        {"Soviet set to defend", "Soviet", 500.f, [](SoldierMotor& m, SoldierAI&) { m.Defending = true; }, true, true},
        {"Finn set to defend", "Finn", 500.f, [](SoldierMotor& m, SoldierAI&) { m.Defending = true; }, false, false},
        {"Soviet outside the active sector", "Soviet", 500.f, [](SoldierMotor& m, SoldierAI&) { m.Sector = 2; }, false, false},
        {"royalist", "Royalist", 500.f, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestWorld w = Field();
        Object& man = Place(w, c.Prototype, {0.f, 0.f, 8.f}, c.Setup);
        const Vector3 objective(c.Distance, 0.f, 8.f);
        ObjectRef target = &Marker(w, "Objective", objective);
        UnionStrategyManager::Instance->ObjectivePrimary = target;
        ConfederacyStrategyManager::Instance->ObjectivePrimary = target;
        const Vector3 before = Brain(man).Waypoint;
        w.Seconds(7);                          // the first cycle comes 6 to 6.5 s after start-up
        if (c.Marches) EXPECT_EQ(Body(man).Opmode, 3);
        else EXPECT_NE(Body(man).Opmode, 3);   // a Finn set to defend holds his ground (state 5)
        if (c.NewWaypoint) {
            EXPECT_TRUE(WithinSpread(Brain(man).Waypoint, objective))
                << Brain(man).Waypoint.x << ", " << Brain(man).Waypoint.z;
        } else {
            EXPECT_EQ(Brain(man).Waypoint, before);
        }
    }
}

// Seeded draws of the waypoint's offsets cover the whole spread, -20 to 19 m each way, and no more.
TEST(SoldierOrders, TheWaypointsOffsetsAreWholeMetresFromMinusTwentyToNineteen) {
    TestWorld w = Field();
    Object& man = Place(w, "Soviet", {0.f, 0.f, 8.f});
    // Where he stands: his idle steps, however far they wander in five minutes, keep every waypoint
    // within the 100 m he stays put inside, so every cycle draws anew.
    const Vector3 objective(0.f, 0.f, 8.f);
    UnionStrategyManager::Instance->ObjectivePrimary = &Marker(w, "Objective", objective);
    float low = 0.f, high = 0.f;
    for (int cycle = 0; cycle < 200; ++cycle) {
        w.Seconds(1.5);
        const Vector3 offset = Brain(man).Waypoint - objective;
        if (offset == Vector3(-objective.x, 0.f, -objective.z)) continue;   // before the first cycle
        ASSERT_EQ(offset.x, std::floor(offset.x));
        ASSERT_TRUE(WithinSpread(Brain(man).Waypoint, objective)) << offset.x << ", " << offset.z;
        low = std::min({low, offset.x, offset.z});
        high = std::max({high, offset.x, offset.z});
    }
    EXPECT_EQ(low, -20.f);
    EXPECT_EQ(high, 19.f);
    EXPECT_EQ(Body(man).Opmode, 0);
}

// Without an objective, a planner in retreat sends him back to where he stood at the cycle before.
// Put to sleep and woken by his distance switch, he runs one main timer, a cycle every 3 s.
TEST(SoldierOrders, InRetreatTheWaypointIsWhereHeStoodThreeSecondsBefore) {
    TestWorld w = Field();
    Object& man = Place(w, "Soviet", {0.f, 0.f, 8.f});
    SoldierAI& brain = Brain(man);
    brain.DisableSoldierImplement();
    man.GetComponent<SoldierCTRL>()->EnableSoldier();
    UnionStrategyManager::Instance->InRetreat = true;
    w.Seconds(7);                              // one cycle, 6 to 6.5 s after the restart
    const Vector3 stood = brain.RetreatPostion;
    EXPECT_NEAR(glm::length(stood - man.GetTransform().Position()), 0.f, 1.f);
    man.GetComponent<Rigidbody>()->Teleport({10.f, 0.f, 8.f}, man.GetTransform().Rotation());
    w.Seconds(3);                              // the next cycle
    EXPECT_EQ(brain.Waypoint, stood);
    EXPECT_EQ(Body(man).Opmode, 0);
}

// --- gun crews, formations, campfires ------------------------------------------------------------

// A crewman pulled off his post is sent back to it by his next cycle; without a post the order does
// nothing.
TEST(SoldierOrders, AnArtilleristWalksBackToHisCrewPostEveryCycle) {
    TestWorld w = Field();
    Object& post = Marker(w, "CrewPost", {6.f, 0.f, 12.f});
    Object& crewman = Place(w, "Soviet", {0.f, 0.f, 8.f}, [&](SoldierMotor&, SoldierAI& b) { b.CannonCrewPos = &post; });
    Object& other = Place(w, "Soviet", {-4.f, 0.f, 8.f});
    Brain(crewman).ArtilleristOperate();
    Brain(other).ArtilleristOperate();
    EXPECT_TRUE(Body(crewman).Artillerist);
    EXPECT_EQ(Body(crewman).Opmode, 4);
    EXPECT_EQ(Brain(crewman).Waypoint, post.GetTransform().Position());
    EXPECT_FALSE(Body(other).Artillerist);
    EXPECT_EQ(Body(other).Opmode, 0);

    Body(crewman).Opmode0();                   // called away
    Brain(crewman).Waypoint = {};
    w.Seconds(7);
    EXPECT_EQ(Body(crewman).Opmode, 4);
    EXPECT_EQ(Brain(crewman).Waypoint, post.GetTransform().Position());
}

TEST(SoldierOrders, AFormationTakesSixteenAtItsPlacesAndTheSeventeenthStaysOut) {
    TestWorld w = Field();
    Object& formation = w.Spawn("Formation", {0.f, 0.f, 20.f}, {0.f, 90.f, 0.f});
    FormationManager::Instance->Formations.emplace_back(&formation);
    std::vector<Object*> men;
    for (int i = 0; i < 17; ++i) men.push_back(&Place(w, "Soviet", {2.f * static_cast<float>(i) - 16.f, 0.f, 8.f}));
    for (Object* m : men) Brain(*m).MoveToFormtion(&formation);

    const auto& members = formation.GetComponent<FormationStats>()->Soldiers;
    ASSERT_EQ(members.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        Object& m = *men[i];
        EXPECT_EQ(members[i].Get(), &m);
        EXPECT_EQ(m.GetTransform().Parent()->Name, "UnitPosition" + std::to_string(i + 1));
        EXPECT_EQ(m.GetTransform().LocalPosition(), Vector3(0.f));
        EXPECT_TRUE(Body(m).InFormation);
        EXPECT_EQ(Body(m).Opmode, 0);
        EXPECT_EQ(Body(m).FromFormationMotor.Get(), formation.GetComponent<FormationMotor>());
        EXPECT_EQ(m.GetComponent<Rigidbody>()->Drag, 0.f);
    }
    Object& last = *men[16];
    EXPECT_FALSE(Body(last).InFormation);
    EXPECT_EQ(last.GetTransform().Parent(), nullptr);
    EXPECT_GT(last.GetComponent<Rigidbody>()->Drag, 0.f);
}

TEST(SoldierOrders, AColdSoldierLaysACampfireAtHisFeet) {
    TestWorld w = Field();
    Object& man = Place(w, "Finn", {3.f, 0.f, 8.f});
    Brain(man).BuildCampFire();
    const Object* fire = Brain(man).Campfire.Get();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->Name, "CampFire");
    EXPECT_NEAR(glm::length(fire->GetTransform().Position() - man.GetTransform().Position()), 0.f, 1e-4f);
}

// --- turning rebel -------------------------------------------------------------------------------

// Eight men and eight women of the town and four soldiers stand about the player. Each person's
// timer gives a one-in-a-hundred chance every 30 s; to see enough chances in 90 s each runs a
// hundred copies of it beside his own two, as any timer started again by name does (about three
// chances pass for each, often in the same frame: he turns once). Loyalty and the hour decide what follows: a man turns into a rebel
// soldier, a woman into a woman of the rebels, who counts among the civilians again.
TEST(SoldierOrders, CiviliansTurnRebelOnlyWhereLoyaltyIsLowAndLeaveTheCiviliansCountAsTheyGo) {
    struct Case {
        const char* What;
        float Loyalty;
        int StartHour;
        int MenAtLeast, MenAtMost;
        int WomenAtLeast;
        bool BothKindsOfMen;                   // at night 60 % of the men take a rifle, the rest a rocket launcher
    };
    const Case cases[] = {
        {"loyalty 0 by day", 0.f, 12, 5, 8, 5, false},          // 60 % of the draws turn a man, 75 % a woman
        // 75 % either; but most men turn as readily and, armed, put to flight women who have not had
        // their chance yet, and those who run out of the player's range sleep and draw no more
        {"loyalty 0 at night", 0.f, 0, 5, 8, 3, true},
        {"loyalty 0.5 by day", 0.5f, 12, 0, 5, 1, false},       // a man 10 %, a woman 25 %
        {"loyalty 0.75 at night", 0.75f, 0, 0, 0, 0, false},    // nobody
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestWorld w = Field();
        NationManager::Instance->NationalRegimeLoyalty = c.Loyalty;
        TimeManager::Instance->StartHour = c.StartHour;
        std::vector<ObjectRef> men, women, soldiers;
        for (int i = 0; i < 8; ++i) {
            const float angle = 0.785f * static_cast<float>(i);
            men.emplace_back(&Place(w, "Man", {10.f * std::cos(angle), 0.f, 10.f * std::sin(angle)}));
            women.emplace_back(&Place(w, "Woman", {16.f * std::cos(angle), 0.f, 16.f * std::sin(angle)}));
        }
        for (int i = 0; i < 4; ++i) soldiers.emplace_back(&Place(w, "Soviet", {3.f * static_cast<float>(i), 0.f, -22.f}));
        for (const auto* group : {&men, &women, &soldiers})
            for (const ObjectRef& p : *group)
                for (int k = 0; k < 100; ++k) Brain(*p).StartRoutine("TurnRebelTimer");
        ASSERT_EQ(CivilianManager::Instance->CiviliansDeployed, 16);
        w.Seconds(100);                           // three rounds of the hundred copies, the last 10 s before the end
        auto gone = [](const std::vector<ObjectRef>& people) {
            return static_cast<int>(std::count_if(people.begin(), people.end(), [](const ObjectRef& p) { return !p; }));
        };
        const int menTurned = gone(men), womenTurned = gone(women);
        EXPECT_GE(menTurned, c.MenAtLeast);
        EXPECT_LE(menTurned, c.MenAtMost);
        EXPECT_GE(womenTurned, c.WomenAtLeast);
        if (c.Loyalty >= 0.75f) { EXPECT_EQ(womenTurned, 0); }
        EXPECT_EQ(gone(soldiers), 0);
        const int rifles = w.Count("RebelT1"), rockets = w.Count("RebelSoldierRPG7");
        EXPECT_EQ(rifles + rockets, menTurned);
        if (c.BothKindsOfMen) {
            EXPECT_GT(rifles, 0);
            EXPECT_GT(rockets, 0);
        } else {
            EXPECT_EQ(rockets, 0);
        }
        EXPECT_EQ(w.Count("CivilianFemaleBlackRebel"), womenTurned);
        // Those turned have left the civilians at work; who is left there is every civilian who has
        // started (a woman of the rebels counts herself in then) and is awake (one who fled the
        // rebels far from the player sleeps, out of the count), with the dead, whom the buildings
        // count out when they put them away.
        int atWork = 0;
        for (const Object* o : w->Objects())
            if (const auto* b = o->GetComponent<SoldierMotor>(); b && b->Civilian && b->Started() && (b->Enabled() || b->Dead))
                ++atWork;
        EXPECT_EQ(CivilianManager::Instance->CiviliansDeployed, atWork);
    }
}
