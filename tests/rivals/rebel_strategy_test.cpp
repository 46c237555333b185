// The rebels' strategy as time passes: a pass every 60, 30, 25 or 20 s by the difficulty, four times
// as long before 1969, when the passes begin only after the recruiting report at 600 s; the
// manpower drawn from the nation's people at the start and recruited at every pass; what a pass
// raises on its draws; the clean-up of what the player left behind; and a new game's first raid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>
#include <string>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "government/MinistryOfJusticeManager.h"
#include "nation/BuildingControl.h"
#include "nation/BuildingManager.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/TankControl.h"
#include "frame/nation_layer.h"
#include "rivals/army_navi.h"
#include "government/IntelManager.h"
#include "government/NationManager.h"
#include "nation/CityControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"

namespace {

using army_navi::SeedWhere;

constexpr const char* Fixture = "tests/scenes/rivals/rebel_strategy.json";
constexpr const char* Field = "tests/scenes/rebels/strategy_field.json";

TestWorld EnterRebels(int mode, int startYear, const char* fixture = Fixture) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->Mode = mode;
        GameManager::Instance->StartYear = startYear;
        w->LoadSceneNow(TestWorld::SourcePath(fixture));
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering the rebels' fixture failed: " << e.what();
    }
    w.Frames(1);
    return w;
}

int Passes(const TestWorld& w) {
    const auto& lines = w.LogLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.starts_with("Rebel Manpower: "); }));
}

const std::string Recruiting =
    "The Regime forces and their foreign masters are recruiting Rebel Mercenaries to try to stop our Revolution.";

TEST(RebelStrategy, PassesComeByTheDifficultyAndBefore1969FourTimesAsSlowlyAfterTheRecruitingReport) {
    struct Case {
        int Mode, StartYear;
        double FirstPass, Period;
    } const cases[] = {
        {0, 1969, 60, 60}, {1, 1969, 30, 30}, {2, 1969, 25, 25}, {3, 1969, 20, 20},
        {1, 1966, 600 + 120, 120}, {3, 1968, 600 + 80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.Mode) + ", start " + std::to_string(c.StartYear));
        TestWorld w = EnterRebels(c.Mode, c.StartYear);
        const double start = w->Now();
        EXPECT_FLOAT_EQ(RebelStrategyManager::Instance->MainTimerSecs, static_cast<float>(c.Period));
        const IntelManager& intel = *IntelManager::Instance;
        if (c.StartYear < 1969) {
            w.Seconds(start + 599.9 - w->Now());
            // The inbox's own welcome comes 5 s in; the rebels' report is all that is counted.
            EXPECT_EQ(std::count(intel.IntelTexts.begin(), intel.IntelTexts.end(), Recruiting), 0) << "nothing before 600 s";
            w.Seconds(0.2);
            EXPECT_EQ(std::count(intel.IntelTexts.begin(), intel.IntelTexts.end(), Recruiting), 1);
            EXPECT_EQ(intel.IntelTexts.back(), Recruiting);
        }
        w.Seconds(start + c.FirstPass - 0.1 - w->Now());
        EXPECT_EQ(Passes(w), 0) << "no pass before a full period";
        w.Seconds(0.2);
        EXPECT_EQ(Passes(w), 1);
        w.Seconds(c.Period - 0.2);
        EXPECT_EQ(Passes(w), 1);
        w.Seconds(0.2);
        EXPECT_EQ(Passes(w), 2);
        EXPECT_FLOAT_EQ(RebelStrategyManager::Instance->MassiveVehicleInvasionCooldownTime, 60.f);
        if (c.StartYear > 1968) {
            EXPECT_EQ(std::count(intel.IntelTexts.begin(), intel.IntelTexts.end(), Recruiting), 0) << "the report is the early start's";
        }
    }
}

TEST(RebelStrategy, TheManpowerStartsAtATwentiethOfTheNationGiveOrTakeFivePercentUnlessTheSceneSetsIt) {
    {
        TestWorld w = EnterRebels(1, 1969);
        const int manpower = RebelStrategyManager::Instance->RebelManpower;
        EXPECT_GE(manpower, 4750);
        EXPECT_LE(manpower, 5250);
    }
    TestWorld w = TestWorld::Load("tests/scenes/infantry/body_field.json");
    w.Frames(1);
    EXPECT_EQ(RebelStrategyManager::Instance->RebelManpower, 50) << "as the scene sets it";
}

// Each pass the nation gives up a thousandth of its people over (loyalty + 1), and each rebel town
// a tenth of its own over the same, each rounded half to even.
TEST(RebelStrategy, RecruitsComeFromTheNationAndTheRebelTownsTheMoreTheLessLoyalTheNationIs) {
    struct Case {
        float Loyalty, People;
        int Town;
        int FromNation, FromTown;
    } const cases[] = {
        {1.f, 100000.f, 2000, 50, 100},
        {0.f, 100000.f, 2000, 100, 200},
        {0.5f, 100000.f, 2000, 67, 133},     // 66.67 and 133.33
        {1.f, 5000.f, 5, 2, 0},              // 2.5 and 0.25: halves go to the even side
        {1.f, 7000.f, 30, 4, 2},             // 3.5 and 1.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loyalty " + std::to_string(c.Loyalty) + ", " + std::to_string(c.People) + " people");
        TestWorld w = EnterRebels(1, 1969);
        NationManager& nation = *NationManager::Instance;
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        CityControl& ghat = *w.Find("Ghat").GetComponent<CityControl>();
        nation.NationalRegimeLoyalty = c.Loyalty;
        nation.PopulationTotal = c.People;
        ghat.Population = c.Town;
        rebels.RebelManpower = 1000;

        rebels.RebelManpowerUpdate();
        EXPECT_EQ(rebels.RebelManpower, 1000 + c.FromNation + c.FromTown);
        EXPECT_FLOAT_EQ(nation.PopulationTotal, c.People - static_cast<float>(c.FromNation));
        EXPECT_EQ(ghat.Population, c.Town - c.FromTown);
        EXPECT_EQ(rebels.PopulationCount(), c.Town - c.FromTown);
        EXPECT_EQ(rebels.Population, c.Town - c.FromTown);
    }
}

// From 1969 the first road vehicles come 40 to 59 s after the start, at the first road node 200 to
// 500 m from the player; before 1969 they wait for the strategy.
TEST(RebelStrategy, From1969TheFirstRoadVehiclesCome40To59SecondsInAndBeforeNone) {
    const struct {
        int StartYear;
        uint32_t Seed;
    } cases[] = {{1969, 1}, {1969, 2}, {1969, 3}, {1975, 4}, {1968, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.StartYear) + ", seed " + std::to_string(c.Seed));
        Random::Seed(c.Seed);
        TestWorld w = EnterRebels(0, c.StartYear, Field);
        const double start = w->Now();
        const RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        double came = -1;
        while (w->Now() < start + 61 && came < 0) {
            w.Seconds(0.25);
            if (!rebels.VehiclesDeployed.empty()) came = w->Now() - start;
        }
        if (c.StartYear < 1969) {
            EXPECT_LT(came, 0) << "no vehicles before the strategy's own";
            continue;
        }
        EXPECT_GE(came, 39.9);
        EXPECT_LE(came, 59.4);
        const Vector3 node = w.Find("RoadBand").GetTransform().Position();
        for (const Ref<TankControl>& v : rebels.VehiclesDeployed)
            EXPECT_LT(glm::length(v->GetTransform().Position() - node), 12.f);
    }
}

// Scripted draws of one pass with no rebel town: no convoy (0.2 or above), then vehicles (below
// 0.05) after 2 to 8 s, stretched by the secret police's wages.
TEST(RebelStrategy, APassSendsRoadVehiclesAfterTheirDelayStretchedByTheSecretPolicesWages) {
    const struct {
        int Wages;
        float DrawLo, DrawHi;
        double Earliest, Latest;
    } cases[] = {{0, 7.f, 8.f, 7.f, 8.f}, {10, 2.f, 2.5f, 4.f, 5.f}, {5, 4.f, 5.f, 6.f, 7.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("wages " + std::to_string(c.Wages));
        TestWorld w = TestWorld::Load(Field);
        w.Frames(1);
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        MinistryOfJusticeManager::Instance->SecretPoliceWages = c.Wages;
        Random::Seed(SeedWhere([&] {
            const float convoy = Random::Value(), vehicles = Random::Value(), delay = Random::Range(2.f, 8.f);
            return convoy >= 0.2f && vehicles < 0.05f && delay >= c.DrawLo && delay < c.DrawHi;
        }));
        const double passed = w->Now();
        rebels.RebelStrategyUpdate();
        EXPECT_EQ(QuickTextUI::Instance->QuickTextDisplay->Value, "Rebel vehicles infiltrating");
        w.Seconds(c.Earliest - 0.05);
        EXPECT_TRUE(rebels.VehiclesDeployed.empty()) << "not before " << c.Earliest << " s";
        w.Seconds(passed + c.Latest + 0.1 - w->Now());
        EXPECT_FALSE(rebels.VehiclesDeployed.empty());
    }
}

// No convoy (0.2 or above), no vehicles (0.05 or above), then the invasion's draw below 0.015: it
// comes only once the cooldown, 30 a pass, is above 600, so from the 21st pass on.
TEST(RebelStrategy, TheMassiveInvasionIsPossibleOnlyOnceTheCooldownIsAbove600) {
    for (const float cooldown : {570.f, 600.f, 630.f, 900.f}) {
        SCOPED_TRACE("cooldown " + std::to_string(cooldown));
        TestWorld w = TestWorld::Load(Field);
        w.Frames(1);
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        rebels.MassiveVehicleInvasionCooldownTime = cooldown;
        Random::Seed(SeedWhere([] {
            const float convoy = Random::Value(), vehicles = Random::Value(), invasion = Random::Value();
            return convoy >= 0.2f && vehicles >= 0.05f && invasion < 0.015f;
        }));
        rebels.RebelStrategyUpdate();
        EXPECT_EQ(rebels.IsInvoking("SpawnMassiveVehicleInvasion"), cooldown > 600.f);
        w.Seconds(8.1);
        EXPECT_EQ(QuickTextUI::Instance->QuickTextDisplay->Value == "Rebels Attacking", cooldown > 600.f);
    }
}

// Convoys keep forming while there are no more than two beyond the rebel towns, so up to two
// towns + 3; the infantry groups likewise, but only with a town to raise them near.
TEST(RebelStrategy, ConvoysAndGroupsFormWhileAtMostTwoBeyondTheTownsAndTheTownStepsWaitForATown) {
    const struct {
        std::vector<const char*> Towns;
        std::size_t Convoys, Groups;
    } cases[] = {{{"Oasis", "Dune"}, 5, 5}, {{}, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Towns.size()) + " towns");
        TestWorld w = TestWorld::Load(Field);
        w.Frames(1);
        Random::Seed(17);
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        for (const char* town : c.Towns) rebels.RebelCities.emplace_back(w.Find(town).GetComponent<CityControl>());
        std::size_t most = 0, mostGroups = 0;
        for (int pass = 0; pass < 120; ++pass) {
            rebels.RebelStrategyUpdate();
            w.Frames(1);
            most = std::max(most, rebels.RebelArmies.size());
            mostGroups = std::max(mostGroups, rebels.RebelInfantryArmies.size());
        }
        EXPECT_EQ(most, c.Convoys);
        EXPECT_EQ(mostGroups, c.Groups);
    }
}

// The seizure chance is (1 / loyalty + 1) x 0.025, certain at loyalty 0; the list's last block is
// never drawn, a list of one gives its only block, and an empty list nothing.
TEST(RebelStrategy, APassSeizesASocialBlockTheMoreOftenTheLessLoyalTheNationNeverTheListsLast) {
    const struct {
        float Loyalty;
        int Blocks;
        int Least, Most;
    } cases[] = {{1.f, 3, 9, 33}, {0.25f, 3, 33, 70}, {0.f, 3, 400, 400}, {0.f, 1, 400, 400}, {0.f, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("loyalty " + std::to_string(c.Loyalty) + ", " + std::to_string(c.Blocks) + " blocks");
        TestWorld w = TestWorld::Load(Field);
        w.Frames(1);
        Random::Seed(23);
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        auto& blocks = BuildingManager::Instance->BuildingsType4Region0;
        blocks.resize(static_cast<std::size_t>(c.Blocks));
        NationManager::Instance->NationalRegimeLoyalty = c.Loyalty;
        int seizures = 0;
        std::set<std::string> seized;
        for (int pass = 0; pass < 400; ++pass) {
            rebels.RebelStrategyUpdate();
            if (rebels.BuildingsSeized.empty()) continue;
            ++seizures;
            for (const Ref<BuildingControl>& b : rebels.BuildingsSeized) seized.insert(b->GetObject().Name);
            rebels.BuildingsSeized.clear();
        }
        EXPECT_GE(seizures, c.Least);
        EXPECT_LE(seizures, c.Most);
        if (c.Blocks == 3) EXPECT_EQ(seized, (std::set<std::string>{"Block1", "Block2"}));
        if (c.Blocks == 1) EXPECT_EQ(seized, (std::set<std::string>{"Block1"}));
        if (c.Blocks > 0) EXPECT_TRUE(w.Find("Block1").GetComponent<BuildingControl>()->RebelBaseSimulated) << "far from him: a simulated base";
    }
}

// Rebel vehicles switched off by distance go for good at the first clean-up after they are 30 s
// old, also one that came back into range meanwhile; one never switched off stays.
TEST(RebelStrategy, VehiclesThePlayerLeftBehindAreDestroyedOnceThirtySecondsOldAndLeaveTheLists) {
    TestWorld w = TestWorld::Load(Field);
    w.Frames(1);
    RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    const double spawned = w->Now();
    Object& left = w.Spawn("PickupS5UB16", Vector3(900.f, 0.5f, 0.f));
    Object& back = w.Spawn("PickupZU23", Vector3(-900.f, 0.5f, 0.f));
    Object& near = w.Spawn("PickupS5UB16", Vector3(100.f, 0.5f, -100.f));
    w.Seconds(7);
    ASSERT_EQ(rebels.VehiclesDeployedDisabled.size(), 2u) << "the far two switched off";
    back.GetTransform().SetPosition(Vector3(-120.f, 0.5f, 0.f));   // it drove back towards him
    w.Seconds(6);
    EXPECT_EQ(std::count(rebels.VehiclesDeployed.begin(), rebels.VehiclesDeployed.end(), back.GetComponent<TankControl>()), 1)
        << "switched on again";
    const ObjectRef leftRef(&left), backRef(&back), nearRef(&near);
    w.Seconds(spawned + 29.8 - w->Now());
    EXPECT_TRUE(leftRef);
    EXPECT_TRUE(backRef);
    w.Seconds(1.5);
    EXPECT_FALSE(leftRef);
    EXPECT_FALSE(backRef);
    EXPECT_TRUE(nearRef);
    EXPECT_TRUE(rebels.VehiclesDeployedDisabled.empty());
    w.Seconds(1.1);
    EXPECT_EQ(rebels.VehiclesDeployed.size(), 0u) << "destroyed entries leave the list; the near one was never listed";
}

// A new game from 1969, as the menus enter it: the first strategy pass 30 s in recruits and logs
// the manpower, and 40 to 59 s in the rebels' first armed pickups are on a road 200 to 500 m from
// where the player stands.
TEST(RebelStrategy, ANewGamesFirstPassRecruitsAndItsFirstPickupsComeOnARoadWithinSight) {
    TestWorld w = EnterNationLayer([](GameManager& game) { game.Mode = 1; });
    w.Frames(2);
    const double start = w->Now();
    const RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    const int manpower = rebels.RebelManpower;
    w.Seconds(30.5);
    EXPECT_TRUE(w.Logged("Rebel Manpower: "));
    EXPECT_GT(rebels.RebelManpower, manpower);
    const Vector3 him = PlayerMotor::PlayerPos;
    while (w->Now() < start + 60 && rebels.VehiclesDeployed.empty()) w.Seconds(0.5);
    ASSERT_FALSE(rebels.VehiclesDeployed.empty()) << "the first pickups came";
    EXPECT_GE(w->Now() - start, 39.5);
    for (const Ref<TankControl>& v : rebels.VehiclesDeployed) {
        const float d = glm::length(v->GetTransform().Position() - him);
        EXPECT_GT(d, 188.f);
        EXPECT_LT(d, 512.f);
        bool onRoad = false;
        for (const Ref<RoadControl>& node : RoadManager::Instance->RoadWaypoints)
            if (node && glm::length(node->GetTransform().Position() - v->GetTransform().Position()) < 12.f) onRoad = true;
        EXPECT_TRUE(onRoad) << v->GetObject().Name;
    }
}

} // namespace
