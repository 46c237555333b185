// Strategic convoys on the road and near the player: where a convoy starts, how its hops are timed
// and where the road step takes it, what each faction puts on the road as the player walks in,
// what goes when he leaves, and the tourists' buses. On tests/scenes/armies/convoy_roads.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/TouristManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoyalistManager.h"
#include "rivals/army_navi.h"
#include "vehicles/TankControl.h"

namespace {

using namespace army_navi;

float Level(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(ArmyNaviTravel, ItStartsOnTheLastNodeWithinEightyMetresAndWithoutOneNeverHops) {
    TestWorld w = TestWorld::Load(Roads);
    ArmyNavi& twin = MakeConvoy(w, "Twin", {5025.f, 0.f, 1010.f}, 2);
    ArmyNavi& lost = MakeConvoy(w, "Lost", {5000.f, 0.f, 1500.f}, 2);
    w.Frames(1);
    EXPECT_TRUE(twin.StartRoadWaypointFound);
    EXPECT_EQ(twin.RoadwaypointFront.Get(), w.Find("TwinB").GetComponent<RoadControl>()) << "the later in the registry";
    w.Seconds(5.1);
    EXPECT_EQ(twin.GetTransform().Position(), At(w, "TwinB"));
    EXPECT_FALSE(lost.StartRoadWaypointFound);
    w.Seconds(30);
    EXPECT_EQ(lost.GetTransform().Position(), Vector3(5000.f, 0.f, 1500.f));
}

// From the west arm the convoy reaches the crossing 10 s on; there the step draws among its three
// links, and a draw of the west arm, whence it came, keeps it there until the next hop 5 s later.
TEST(ArmyNaviTravel, AtACrossingADrawOfTheWayItCameKeepsItThereFiveSeconds) {
    const struct {
        int Draw;
        const char* Then;
    } cases[] = {{0, "CrossE"}, {1, "Cross"}, {2, "CrossN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Then);
        TestWorld w = TestWorld::Load(Roads);
        ArmyNavi& convoy = MakeConvoy(w, "Convoy", At(w, "CrossW"), 2);
        w.Frames(1);
        SeedBefore(w, 0.0, 10.0, [&] { return Random::Range(0, 3) == c.Draw; });
        EXPECT_EQ(convoy.GetTransform().Position(), At(w, "Cross"));
        w.Seconds(4.6);
        EXPECT_EQ(convoy.GetTransform().Position(), At(w, "Cross")) << "the next hop 5 s on";
        w.Seconds(0.4);
        EXPECT_EQ(convoy.GetTransform().Position(), At(w, c.Then));
    }
}

// A home convoy on its way to the home checkpoint 100 m on stops before it for good.
TEST(ArmyNaviTravel, BeforeACheckpointItStopsForGood) {
    TestWorld w = TestWorld::Load(Roads);
    ArmyNavi& convoy = MakeConvoy(w, "Convoy", At(w, "GateRoad"), 2);
    w.Seconds(120);
    EXPECT_EQ(convoy.GetTransform().Position(), At(w, "GateRoad"));
    EXPECT_TRUE(IntelManager::Instance->IntelTexts.empty() || !Intel("One of our Checkpoints was lost."));
}

// What each kind puts on the road as the player walks in to 400 m of it.
TEST(ArmyNaviForces, AsThePlayerWalksInEachKindPutsItsForcesOnTheRoad) {
    const struct {
        const char* Kind;
        int Faction;
        bool Tank, T55, M60A1;
        const char* Template;
        int Least, Most;                       // vehicles
    } cases[] = {
        {"home light", 2, false, false, false, "RegimePickupZU23", 4, 5},
        {"home T-55", 2, true, true, false, "T34", 3, 4},
        {"neighbour tank", 3, true, false, false, "T34", 3, 4},
        {"USA M60A1", 10, true, false, true, "T34", 4, 6},
        {"USA without the M60A1 flag", 10, true, false, false, "T34", 0, 0},
        {"royalist", 13, false, false, false, "PickupZU23", 0, 0},
        {"faction 0", 0, false, false, false, "PickupZU23", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        TestWorld w = TestWorld::Load(Roads);
        ArmyNavi& convoy = MakeConvoy(w, "Convoy", At(w, "Post"), c.Faction, [&](ArmyNavi& a) {
            a.TankConvoy = c.Tank;
            a.T55Convoy = c.T55;
            a.M60A1Convoy = c.M60A1;
        });
        w.Seconds(2);
        EXPECT_FALSE(convoy.ForcesSpawned) << "430 m off";
        ASSERT_NO_FATAL_FAILURE(Walk(w, At(w, "Post"), [&] { return PlayerDistance(At(w, "Post")) < 399.9f; }));
        ASSERT_NO_FATAL_FAILURE(UntilForcesOut(w, convoy));
        const int vehicles = static_cast<int>(convoy.TanksSpawned.size() + convoy.LightVehiclesSpawned.size());
        EXPECT_GE(vehicles, c.Least);
        EXPECT_LE(vehicles, c.Most);
        for (const auto* list : {&convoy.TanksSpawned, &convoy.LightVehiclesSpawned})
            for (const Ref<TankControl>& v : *list) {
                ASSERT_TRUE(v);
                EXPECT_LE(Level(v->GetTransform().Position(), At(w, "Post")), 8.f * std::sqrt(2.f) + 0.1f);
            }
        const Vector3 stood = convoy.GetTransform().Position();
        w.Seconds(30);
        EXPECT_EQ(convoy.GetTransform().Position(), stood) << "no hops while its forces are out";
        for (const auto* list : {&convoy.TanksSpawned, &convoy.LightVehiclesSpawned})
            for (const Ref<TankControl>& v : *list) {
                ASSERT_TRUE(v) << "they stay while he is near";
                EXPECT_EQ(v->GetObject().Name, c.Template);
            }
    }
}

// Where the road has no node, or a template list has no entry for the convoy's faction, the
// convoy puts nothing on the road, and goes on as a convoy whose forces are out.
TEST(ArmyNaviForces, WithNoNodeOrNoTemplateForItsFactionAConvoyPutsNothingOnTheRoad) {
    const struct {
        const char* Case;
        const char* Scene;
        int Faction;
        bool Tank, BMP1, T55, Tourists;
    } cases[] = {
        {"a rebel convoy with no node", "tests/scenes/armies/convoy_noroad.json", 1, false, false, false, false},
        {"a home convoy with no node", "tests/scenes/armies/convoy_noroad.json", 2, false, false, false, false},
        {"tourists with no node", "tests/scenes/armies/convoy_noroad.json", 0, false, false, false, true},
        {"a neighbour with no pickup", Roads, 4, false, false, false, false},
        {"a neighbour with no BMP-1", Roads, 3, true, true, false, false},
        {"a neighbour's T-55s", Roads, 3, true, false, true, false},
        {"a neighbour with no tank", Roads, 4, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TestWorld w = TestWorld::Load(c.Scene);
        auto onTheRoad = [&] {
            int n = 0;
            for (const char* name : {"PickupZU23", "PickupS5UB16", "SoldierS", "T34", "SdKfz251C", "VQ_Safari1967T1"}) n += w.Count(name);
            return n;
        };
        const int before = onTheRoad();
        ArmyNavi& convoy = MakeConvoy(w, "Convoy", {0.f, 0.f, 100.f}, c.Faction, [&](ArmyNavi& a) {
            a.TankConvoy = c.Tank;
            a.BMP1Convoy = c.BMP1;
            a.T55Convoy = c.T55;
            a.TouristConvoy = c.Tourists;
        });
        w.Seconds(2.1);
        EXPECT_TRUE(convoy.LightVehiclesSpawned.empty() && convoy.TanksSpawned.empty() && convoy.SoldiersSpawned.empty());
        EXPECT_FALSE(convoy.TouristMinibus1);
        EXPECT_EQ(onTheRoad(), before);
        w.Seconds(10);
        EXPECT_FALSE(Gone(w, "Convoy"));
    }
}

// A rebel convoy draws its way in: a massive attack on the nodes 200 to 500 m from the player
// below 0.33, else its pickups round the nearest node and, below 0.5, its men. A minute later its
// vehicles and the convoy are gone; its men stay.
TEST(ArmyNaviForces, ARebelConvoyAttacksAndAMinuteLaterOnlyItsMenAreLeft) {
    bool sawMassive = false, sawColumn = false;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        TestWorld w = TestWorld::Load(Roads, {.Seed = seed});
        ArmyNavi& convoy = MakeConvoy(w, "RebelConvoy", At(w, "Post"), 1);
        ASSERT_NO_FATAL_FAILURE(Walk(w, At(w, "Post"), [&] { return PlayerDistance(At(w, "Post")) < 399.9f; }));
        ASSERT_NO_FATAL_FAILURE(UntilForcesOut(w, convoy));
        const bool massive = MessageLine() == "Massive Rebel Attack" || MessageLine() == "Rebels are Attacking";
        (massive ? sawMassive : sawColumn) = true;
        const Vector3 player = PlayerMotor::Player->GetTransform().Position();
        for (const Ref<TankControl>& v : convoy.LightVehiclesSpawned) {
            ASSERT_TRUE(v);
            if (massive) {
                const float d = Level(v->GetTransform().Position(), player);
                EXPECT_GT(d, 200.f - 12.f) << "round a node 200 to 500 m off";
                EXPECT_LT(d, 500.f + 12.f) << "round a node 200 to 500 m off";
            } else {
                EXPECT_LE(Level(v->GetTransform().Position(), At(w, "Post")), 8.f * std::sqrt(2.f) + 0.1f);
            }
        }
        if (massive) {
            EXPECT_LE(convoy.LightVehiclesSpawned.size(), 10u);
            EXPECT_GE(convoy.SoldiersSpawned.size(), 4u);
        } else {
            EXPECT_GE(convoy.LightVehiclesSpawned.size(), 4u);
            EXPECT_LE(convoy.LightVehiclesSpawned.size(), 5u);
        }
        EXPECT_LE(convoy.SoldiersSpawned.size(), 5u);
        for (const Ref<SoldierMotor>& man : convoy.SoldiersSpawned) {
            ASSERT_TRUE(man && man->FromSoldierAI);
            EXPECT_EQ(man->FromSoldierAI->TargetMain.Get(), PlayerMotor::Player.Get()) << "hunting the player";
        }
        const std::vector<Ref<SoldierMotor>> men = convoy.SoldiersSpawned;
        const std::vector<Ref<TankControl>> vehicles = convoy.LightVehiclesSpawned;
        w.Seconds(59.8);
        ASSERT_FALSE(Gone(w, "RebelConvoy")) << "a minute has not passed";
        w.Seconds(0.4);
        EXPECT_TRUE(Gone(w, "RebelConvoy"));
        for (const Ref<TankControl>& v : vehicles) EXPECT_FALSE(v);
        EXPECT_TRUE(RebelStrategyManager::Instance->RebelArmies.empty());
        for (const Ref<SoldierMotor>& man : men) EXPECT_TRUE(man) << "its men stay";
    }
    EXPECT_TRUE(sawMassive && sawColumn) << "the runs met both ways in";
}

// A massive attack with its vehicles at their cap puts none on the road, and still sounds.
TEST(ArmyNaviForces, AMassiveAttackAtItsCapSpawnsNoVehicleButStillSounds) {
    bool sounded = false;
    for (uint32_t seed = 1; seed <= 12 && !sounded; ++seed) {
        TestWorld w = TestWorld::Load(Roads, {.Seed = seed});
        ArmyNavi& convoy = MakeConvoy(w, "RebelConvoy", At(w, "Post"), 1, [](ArmyNavi& a) { a.MaxSpawnedVehicles = 0; });
        ASSERT_NO_FATAL_FAILURE(Walk(w, At(w, "Post"), [&] { return PlayerDistance(At(w, "Post")) < 399.9f; }));
        ASSERT_NO_FATAL_FAILURE(UntilForcesOut(w, convoy));
        sounded = MessageLine() == "Massive Rebel Attack" || MessageLine() == "Rebels are Attacking";
        if (sounded) {
            EXPECT_TRUE(convoy.LightVehiclesSpawned.empty());
        }
    }
    EXPECT_TRUE(sounded);
}

// Beyond 1,200 m a foreign convoy's forces go with it; a home convoy keeps its vehicles and its
// place in the nation's list however far he goes. Between 400 and 1,200 m nothing changes.
TEST(ArmyNaviForces, WalkingAwayPastTwelveHundredMetresEndsAForeignConvoyButNotAHomeOne) {
    TestWorld w = TestWorld::Load(Roads);
    ArmyNavi& home = MakeConvoy(w, "HomeConvoy", At(w, "Post"), 2);
    ArmyNavi& foreign = MakeConvoy(w, "ForeignConvoy", At(w, "Post"), 3);
    ASSERT_NO_FATAL_FAILURE(Walk(w, At(w, "Post"), [&] { return PlayerDistance(At(w, "Post")) < 399.9f; }));
    ASSERT_NO_FATAL_FAILURE(UntilForcesOut(w, foreign));
    ASSERT_TRUE(home.ForcesSpawned);
    const std::vector<Ref<TankControl>> homeVehicles = home.LightVehiclesSpawned, foreignVehicles = foreign.LightVehiclesSpawned;
    ASSERT_FALSE(foreignVehicles.empty());
    ASSERT_NO_FATAL_FAILURE(Walk(w, {0.f, 0.f, -2000.f}, [&] { return PlayerDistance(At(w, "Post")) > 1150.f; }));
    EXPECT_FALSE(Gone(w, "ForeignConvoy")) << "under 1,200 m";
    ASSERT_NO_FATAL_FAILURE(Walk(w, {0.f, 0.f, -2000.f}, [&] { return PlayerDistance(At(w, "Post")) > 1201.f; }));
    w.Seconds(1.1);
    EXPECT_TRUE(Gone(w, "ForeignConvoy"));
    for (const Ref<TankControl>& v : foreignVehicles) EXPECT_FALSE(v);
    EXPECT_TRUE(TunisiaManager::Instance->LightVehicleArmyConvoys.empty());
    EXPECT_FALSE(Gone(w, "HomeConvoy"));
    for (const Ref<TankControl>& v : homeVehicles) EXPECT_TRUE(v);
    ASSERT_EQ(RegimeStrategyManager::Instance->LightVehicleArmyConvoys.size(), 1u);
    EXPECT_EQ(RegimeStrategyManager::Instance->LightVehicleArmyConvoys[0].Get(), &home);
}

// Within 250 m a tourist convoy puts three buses on its node, the second and third 10 m behind it
// along the bus before; beyond it the buses and the convoy are gone, counted nowhere.
TEST(ArmyNaviTourists, ThreeBusesComeWithinTwoHundredAndFiftyMetresAndGoWithTheConvoyBeyond) {
    TestWorld w = TestWorld::Load(Roads);
    ArmyNavi& tourists = MakeConvoy(w, "Tourists", At(w, "Post"), 0, [](ArmyNavi& a) { a.TouristConvoy = true; });
    TouristManager::Instance->TouristConvoysSpawned.emplace_back(&tourists);
    ASSERT_NO_FATAL_FAILURE(Walk(w, At(w, "Post"), [&] { return PlayerDistance(At(w, "Post")) < 260.f; }));
    EXPECT_FALSE(tourists.ForcesSpawned);
    ASSERT_NO_FATAL_FAILURE(Walk(w, At(w, "Post"), [&] { return PlayerDistance(At(w, "Post")) < 249.f; }));
    ASSERT_NO_FATAL_FAILURE(UntilForcesOut(w, tourists));
    // Civilian traffic may put the same minibus on the roads, so the convoy's own are counted.
    Object* bus1 = tourists.TouristMinibus1.Get();
    ASSERT_TRUE(bus1 && tourists.TouristMinibus2 && tourists.TouristMinibus3);
    const std::vector<ObjectRef> buses = {tourists.TouristMinibus1, tourists.TouristMinibus2, tourists.TouristMinibus3};
    for (const ObjectRef& bus : buses) EXPECT_EQ(bus.Get()->Name, "VQ_Safari1967T1");
    EXPECT_NE(bus1, tourists.TouristMinibus2.Get());
    EXPECT_NE(tourists.TouristMinibus2.Get(), tourists.TouristMinibus3.Get());
    EXPECT_EQ(tourists.TouristVehiclesSpawned.size(), 3u);
    EXPECT_EQ(bus1->GetTransform().Position(), At(w, "Post"));
    EXPECT_NEAR(Level(tourists.TouristMinibus2->GetTransform().Position(), At(w, "Post")), 10.f, 0.01f);
    EXPECT_NEAR(Level(tourists.TouristMinibus3->GetTransform().Position(), At(w, "Post")), 10.f, 0.01f);
    const Vector3 stood = tourists.GetTransform().Position();
    w.Seconds(20);
    EXPECT_EQ(tourists.GetTransform().Position(), stood);
    ASSERT_NO_FATAL_FAILURE(Walk(w, {0.f, 0.f, -2000.f}, [&] { return PlayerDistance(At(w, "Post")) > 251.f; }));
    w.Seconds(1.1);
    EXPECT_TRUE(Gone(w, "Tourists"));
    for (const ObjectRef& bus : buses) EXPECT_FALSE(bus) << "its buses go with it";
    EXPECT_TRUE(TouristManager::Instance->TouristConvoysSpawned.empty());
    EXPECT_EQ(TouristManager::Instance->TouristConvoysReturnedTotal, 0);
    EXPECT_EQ(TouristManager::Instance->TouristConvoysDestroyedTotal, 0);
}

// A tourist convoy touring beside the capital airport goes home on its first hop after its 180th
// second, counted as returned.
TEST(ArmyNaviTourists, AfterItsHundredAndEightiethCycleItEndsAtTheCapitalAirport) {
    TestWorld w = TestWorld::Load(Roads);
    ArmyNavi& tourists = MakeConvoy(w, "Tourists", At(w, "TouristNode"), 0, [](ArmyNavi& a) { a.TouristConvoy = true; });
    TouristManager::Instance->TouristConvoysSpawned.emplace_back(&tourists);
    w.Seconds(182);
    ASSERT_FALSE(Gone(w, "Tourists")) << "its hops before the 181st cycle";
    w.Seconds(4);
    EXPECT_TRUE(Gone(w, "Tourists"));
    EXPECT_TRUE(TouristManager::Instance->TouristConvoysSpawned.empty());
    EXPECT_EQ(TouristManager::Instance->TouristConvoysReturnedTotal, 1);
}

} // namespace
