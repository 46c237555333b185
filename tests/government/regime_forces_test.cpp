// The regime's 30 s strategy pass as time passes (tests/scenes/government/forces.json): the convoys
// it forms on the road nodes set out round the player, strictly inside their bands, at the last
// node found when none qualifies and not at all when none ever did; the early start's camp
// reinforcement and its one report of loyal tanks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/GameManager.h"
#include "front/StrongpointControl.h"
#include "government/IntelManager.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Object.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/RoadControl.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Scene = "tests/scenes/government/forces.json";
constexpr const char* LoyalTanks = "T-55 Army Units from other regions have joined the Revolution";

struct Forces {
    TestWorld W = TestWorld::Load(Scene);
    RegimeStrategyManager& Regime = *RegimeStrategyManager::Instance;
    explicit Forces(int startYear = 1969) {
        GameManager::Instance->StartYear = startYear;
        W.Frames(1);
    }
    // Both road nodes this far north of where the player was last seen, at his height.
    void RoadAt(float metres) {
        const Vector3 him = PlayerMotor::PlayerPos;
        for (const char* node : {"RoadA", "RoadB"}) W.Find(node).GetTransform().SetPosition(him + Vector3(0.f, 0.f, metres));
    }
    void Passes(int n) { W.Seconds(30.0 * n); }
    int Reports(const char* text) {
        const auto& texts = IntelManager::Instance->IntelTexts;
        return static_cast<int>(std::count(texts.begin(), texts.end(), std::string(text)));
    }
};

TEST(RegimeForces, TheFirstPassComesAt30SecondsAndFormsEachConvoyStrictlyInsideItsBand) {
    struct Case {
        float Metres;
        bool Light, Tanks;
    } const cases[] = {
        {1600.f, false, false}, {1601.f, false, true}, {2400.f, false, true}, {2401.f, true, true},
        // A light convoy's node is the last found, so the tanks of the same pass form at it too.
        {4999.f, true, true},   {7999.f, true, true},  {8000.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Metres);
        Forces f;
        f.W.Seconds(29.9);
        f.RoadAt(c.Metres);
        EXPECT_TRUE(f.Regime.LightVehicleArmyConvoys.empty() && f.Regime.T55ArmyConvoys.empty()) << "no pass before 30 s";
        f.W.Seconds(0.2);
        EXPECT_EQ(!f.Regime.LightVehicleArmyConvoys.empty(), c.Light);
        EXPECT_EQ(!f.Regime.T55ArmyConvoys.empty(), c.Tanks);
        for (const Ref<ArmyNavi>& convoy : f.Regime.LightVehicleArmyConvoys) {
            ASSERT_TRUE(convoy);
            EXPECT_EQ(convoy->GetTransform().Position(), f.W.Find("RoadA").GetTransform().Position());
        }
    }
}

TEST(RegimeForces, WithNoNodeInItsBandAConvoyFormsAtTheLastNodeFoundAndWithNoneEverItIsSkipped) {
    {
        Forces f;
        f.RoadAt(100.f);                       // never in either band
        f.Passes(3);
        EXPECT_TRUE(f.Regime.LightVehicleArmyConvoys.empty());
        EXPECT_TRUE(f.Regime.T55ArmyConvoys.empty());
        EXPECT_FALSE(f.Regime.RoadWaypoint);
    }
    {
        Forces f;
        f.RoadAt(2000.f);                      // the tanks' band only
        f.Passes(1);
        ASSERT_FALSE(f.Regime.T55ArmyConvoys.empty());
        const RoadControl* found = f.Regime.RoadWaypoint.Get();
        ASSERT_NE(found, nullptr);
        f.RoadAt(100.f);
        f.Passes(1);
        ASSERT_FALSE(f.Regime.LightVehicleArmyConvoys.empty()) << "25 misses: the last node found serves";
        EXPECT_EQ(f.Regime.RoadWaypoint.Get(), found);
    }
}

TEST(RegimeForces, OneLightConvoyAliveGetsASecondInAboutOnePassInTenAndTwoGetNone) {
    Forces f;
    f.RoadAt(3000.f);
    f.Passes(1);
    ASSERT_FALSE(f.Regime.LightVehicleArmyConvoys.empty());
    int seconds = 0;
    constexpr int Passes = 60;
    for (int pass = 0; pass < Passes; ++pass) {
        // Back to one convoy before each pass: the newer ones are taken off the road.
        while (f.Regime.LightVehicleArmyConvoys.size() > 1) f.Regime.LightVehicleArmyConvoys.back()->SelfDestruct();
        const std::size_t before = f.Regime.LightVehicleArmyConvoys.size();
        f.Passes(1);
        seconds += f.Regime.LightVehicleArmyConvoys.size() > before ? 1 : 0;
    }
    EXPECT_GE(seconds, 1);
    EXPECT_LE(seconds, 15) << "about one pass in ten of " << Passes;

    while (f.Regime.LightVehicleArmyConvoys.size() < 2) f.Passes(1);
    const std::size_t two = f.Regime.LightVehicleArmyConvoys.size();
    f.Passes(20);
    EXPECT_EQ(f.Regime.LightVehicleArmyConvoys.size(), two) << "two alive: none more";
}

TEST(RegimeForces, TheEarlyStartReinforcesItsCampWhileTwelveOrFewerStandInItAndFortyOrFewerInRegionOne) {
    struct Case {
        int Year, InCamp, InRegion1, Spawned;
    } const cases[] = {{1966, 12, 40, 12}, {1966, 13, 40, 0}, {1966, 12, 41, 0}, {1969, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Year) + ": " + std::to_string(c.InCamp) + " in camp, " + std::to_string(c.InRegion1));
        Forces f(c.Year);
        f.RoadAt(100.f);
        StrongpointControl& camp = *f.W.Find("StartCamp").GetComponent<StrongpointControl>();
        Object& man = f.W.Find("RoadB");       // any object stands in for a person counted
        camp.UnionSoldiersNear.assign(static_cast<std::size_t>(c.InCamp), ObjectRef(&man));
        f.Regime.SoldiersDeployedReg1.assign(static_cast<std::size_t>(c.InRegion1), ObjectRef(&man));
        const int before = f.W.Count("SoldierN");
        f.Passes(1);
        EXPECT_EQ(f.W.Count("SoldierN") - before, c.Spawned);
    }
}

TEST(RegimeForces, TheLoyalTanksReportComesOnceInAnEarlyGameAndNeverFrom1969) {
    for (const int year : {1966, 1969}) {
        SCOPED_TRACE(year);
        Forces f(year);
        f.RoadAt(2000.f);
        // The camp is full, so the early start sends it no one.
        Object& man = f.W.Find("RoadB");
        f.W.Find("StartCamp").GetComponent<StrongpointControl>()->UnionSoldiersNear.assign(13, ObjectRef(&man));
        for (int pass = 0; pass < 60 && f.Regime.T55ArmyConvoys.size() < 2; ++pass) f.Passes(1);
        ASSERT_GE(f.Regime.T55ArmyConvoys.size(), 2u) << "a second T-55 convoy came";
        f.Passes(5);
        EXPECT_EQ(f.Reports(LoyalTanks), year == 1966 ? 1 : 0);
        EXPECT_EQ(f.Regime.LoyalUnitsMsgDisplayed, year == 1966);
    }
}

} // namespace
