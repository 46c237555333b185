// Plots and the building registry as the player meets them: the plot button at a free plot, the
// plot panel and its type stepper, growth building there (paid, or a tent camp without money),
// camps cleared by a big enough building, growth running out of plots, clearing tents, the plot
// keys, and a resumed game rebuilding what the save names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "nation/BuildingControl.h"
#include "nation/CityControl.h"
#include "nation/BuildingManager.h"
#include "nation/PlotControl.h"
#include "persistence/SaveManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Quarter = "tests/scenes/nation/plots_quarter.json";

BuildingManager& Registry() { return *BuildingManager::Instance; }
NationManager& Nation() { return *NationManager::Instance; }
float& Dinars() { return NationalBankManager::Instance->Dinars; }
PlotControl& Plot(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<PlotControl>(); }
std::string TypeShown(TestWorld& w) { return w.Find("BuildingTypeDisplay").GetComponent<Text>()->Value; }

void PutPlayerAt(const Vector3& at) { PlayerMotor::Player->GetTransform().SetPosition(at); }

// The player at the plot ahead of him opens its panel from the HUD's button.
void OpenPlotPanel(TestWorld& w) {
    w.Seconds(2.2);
    ASSERT_TRUE(w.Find("PlotButton").ActiveSelf()) << "the plot button shows within 10 m of a free plot";
    ui::Click(w.Find("PlotButton"));
    ASSERT_TRUE(w.Find("PlotMainUI").ActiveSelf());
}

void StepUp(TestWorld& w, int times) {
    for (int i = 0; i < times; ++i) ui::Click(w.Find("BuildingTypeUpButton"));
}

size_t CampsStanding() {
    DropMissing(Registry().TentCampsRegion0);
    return Registry().TentCampsRegion0.size();
}

} // namespace

// He starts 16 m short of the plot and walks up to it by the stick in short pushes: the button
// shows at the first check inside 10 m, and goes once he has walked on past it.
TEST(Plots, WalkingUpToAFreePlotShowsThePlotButtonInsideTenMetresAndWalkingOnHidesIt) {
    TestWorld w = TestWorld::Load(Quarter);
    w.Frames(1);
    Nation().PopulationTotal = 0.f;            // a nation of nobody builds nothing in his way while he walks
    PutPlayerAt({0.f, 0.05f, -10.f});
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    const Vector3 plot = w.Find("PlotHere").GetTransform().Position();
    auto distance = [&] { return glm::length(plot - PlayerMotor::Player->GetTransform().Position()); };
    auto push = [&](float seconds) {
        w.HoldStick(stick, {0, 100}, seconds);
        w.Seconds(3);                          // he comes to rest and a check passes
    };
    w.Seconds(2.2);
    while (distance() >= 10.f) {
        EXPECT_FALSE(w.Find("PlotButton").ActiveSelf()) << "at " << distance() << " m";
        push(0.3f);
    }
    EXPECT_TRUE(w.Find("PlotButton").ActiveSelf()) << "at " << distance() << " m";
    while (distance() < 12.f || PlayerMotor::Player->GetTransform().Position().z < plot.z) push(1.f);
    EXPECT_FALSE(w.Find("PlotButton").ActiveSelf()) << "past the plot, at " << distance() << " m";
}

TEST(Plots, AtAFreePlotThePlayerStepsItToLuxuryAndGrowthForSeventyFiveRaisesAPaidVillaThere) {
    TestWorld w = TestWorld::Load(Quarter);
    OpenPlotPanel(w);
    EXPECT_EQ(TypeShown(w), "Any");
    EXPECT_EQ(w.Find("PlotWaterDisplay").GetComponent<Text>()->Value, "80%");
    EXPECT_EQ(w.Find("PlotElectricityDisplay").GetComponent<Text>()->Value, "90%");
    StepUp(w, 3);
    EXPECT_EQ(TypeShown(w), "Luxury");
    EXPECT_EQ(Plot(w, "PlotHere").PlotType, 5);

    Registry().PopulationGrowthNewBuildings(74);
    w.Frames(1);
    EXPECT_TRUE(Registry().BuildingsRegion0.empty()) << "74 build nothing";
    EXPECT_FLOAT_EQ(Dinars(), 100.f);

    const float housing = Nation().HousingCapacity;
    Registry().PopulationGrowthNewBuildings(75);
    w.Frames(1);
    ASSERT_EQ(Registry().BuildingsRegion0.size(), 1u);
    const BuildingControl& villa = *Registry().BuildingsRegion0[0];
    EXPECT_EQ(villa.Residents, 30);
    EXPECT_EQ(villa.PlotID, "PlotIDx0z6");
    EXPECT_EQ(villa.GetTransform().Position(), Vector3(0.f, 0.f, 6.f));
    EXPECT_FLOAT_EQ(Dinars(), 85.f) << "30 at housing level 5 and rate 1";
    EXPECT_FLOAT_EQ(Nation().HousingCapacity, housing + 30.f);
    EXPECT_FALSE(w.Find("PlotHere").ActiveSelf()) << "a built plot leaves play";
    SaveManager::Instance->SaveGame();
    EXPECT_EQ(Prefs::GetInt("PlotIDx0z6"), 1) << "the campaign save names the built plot";
    // Ten are hired at each draw beside the 16 of the start; a draw of the tents' plot builds
    // nothing and draws again.
    EXPECT_GE(Nation().ConstructionWorkers, 16 + 10);
    EXPECT_EQ((Nation().ConstructionWorkers - 16) % 10, 0);
    w.Seconds(120);
    EXPECT_EQ(Nation().ConstructionWorkers, 16) << "the workers go 120 s later";
}

TEST(Plots, WithoutMoneyGrowthPutsUpATentCampAndThePlotStaysFree) {
    TestWorld w = TestWorld::Load(Quarter);
    Dinars() = 0.f;
    OpenPlotPanel(w);
    StepUp(w, 3);
    Registry().PopulationGrowthNewBuildings(75);
    w.Frames(1);
    EXPECT_TRUE(Registry().BuildingsRegion0.empty());
    EXPECT_EQ(CampsStanding(), 1u);
    EXPECT_TRUE(w.Find("PlotHere").ActiveSelf());
    EXPECT_EQ(Registry().PlotsRegion0.size(), 2u);
    EXPECT_FLOAT_EQ(Nation().HousingCapacity, 20.f) << "a tent camp houses nobody for good (the house's 20 only)";
}

TEST(Plots, ASocialBlockForAHundredClearsTheFiveOldestOfFiveOrMoreCamps) {
    struct Case {
        int Camps;
        size_t Left;
    };
    for (const Case c : {Case{6, 1}, Case{5, 0}, Case{4, 4}}) {
        SCOPED_TRACE(c.Camps);
        TestWorld w = TestWorld::Load(Quarter);
        w.Frames(1);
        std::vector<ObjectRef> camps;
        for (int i = 0; i < c.Camps; ++i) {
            Plot(w, "PlotTents").TentCampSpawn();
            camps.push_back(Plot(w, "PlotTents").TentCampSpawned);
        }
        OpenPlotPanel(w);
        StepUp(w, 2);
        ASSERT_EQ(TypeShown(w), "Social");
        Registry().PopulationGrowthNewBuildings(100);
        w.Frames(1);
        ASSERT_EQ(Registry().BuildingsRegion0.size(), 1u);
        EXPECT_EQ(Registry().BuildingsRegion0[0]->Residents, 100);
        EXPECT_EQ(CampsStanding(), c.Left);
        if (c.Left == 1) {
            EXPECT_TRUE(camps.back()) << "the newest camp stays";
        }
    }
}

TEST(Plots, GrowthEndsWithOutOfPlotsWhenTheOnlyFreePlotsHouseNobody) {
    TestWorld w = TestWorld::Load(Quarter);
    OpenPlotPanel(w);
    StepUp(w, 3);
    Registry().PopulationGrowthNewBuildings(75);
    ASSERT_EQ(Registry().PlotsRegion0.size(), 1u) << "only the tents' plot is left";
    Registry().PopulationGrowthNewBuildings(300);
    EXPECT_TRUE(w.Logged("OutOfPlots"));
    w.Frames(1);
    EXPECT_EQ(Registry().BuildingsRegion0.size(), 1u);
    EXPECT_EQ(CampsStanding(), 0u);
}

TEST(Plots, ClearingTentsLeavesAHouseStandingAndClearsTheCampAtThePlot) {
    TestWorld w = TestWorld::Load(Quarter);
    w.Frames(1);
    PutPlayerAt({60.f, 0.05f, -7.f});
    w.Seconds(2.2);
    ASSERT_EQ(Registry().ActiveBuilding.Get(), w.Find("HouseNear").GetComponent<BuildingControl>());
    ui::Click(w.Find("PlotButton"));
    EXPECT_TRUE(w.Find("BuildingUI").ActiveSelf()) << "at a building the panel shows the building";
    EXPECT_EQ(w.Find("PlotResidentsDisplay").GetComponent<Text>()->Value, "1008") << "20 × 1008 people ÷ 20 housed";
    Nation().HousingCapacity = 0.f;
    ui::Click(w.Find("PlotButton"));
    EXPECT_EQ(w.Find("PlotResidentsDisplay").GetComponent<Text>()->Value, "0") << "nothing housed: nobody to show";
    Nation().HousingCapacity = 20.f;
    const float people = Nation().PopulationTotal;
    ui::Click(w.Find("DestroyTentsButton"));
    w.Frames(1);
    EXPECT_NE(w.TryFind("HouseNear"), nullptr) << "a house is no tent camp";
    EXPECT_FLOAT_EQ(Nation().PopulationTotal, people);

    Plot(w, "PlotHere").TentCampSpawn();
    PutPlayerAt({0.f, 0.05f, 0.f});
    w.Seconds(2.2);
    ui::Click(w.Find("DestroyTentsButton"));
    w.Frames(1);
    EXPECT_EQ(CampsStanding(), 0u);
    EXPECT_EQ(w.Count("TentCamp"), 0);
    EXPECT_FLOAT_EQ(Nation().PopulationTotal, people - 20.f);
}

TEST(Plots, AKeyIsThePlotsRoundedDistancesFromTheAxes) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/plots_keys.json");
    w.Frames(1);
    EXPECT_EQ(Plot(w, "PlotWest").PlotID, "PlotIDx235z5");
    EXPECT_EQ(Plot(w, "PlotOrigin").PlotID, "PlotIDx0z0");
    EXPECT_EQ(Plot(w, "PlotHalves").PlotID, "PlotIDx2z4") << "halves go to the even neighbour";
}

TEST(Plots, AResumedGameRebuildsTheBuildingTheSaveNamesWithoutPaying) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("PlotIDx0z6", 1);
    w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/nation/plots_resumed.json"));
    w.Frames(1);
    const PlotControl& plot = Plot(w, "PlotHere");
    ASSERT_TRUE(plot.Building);
    EXPECT_TRUE(PlotControl::ResidentsOfType(plot.PlotType) > 0) << plot.PlotType;
    EXPECT_EQ(plot.Building->GetComponent<BuildingControl>()->PlotID, "PlotIDx0z6");
    EXPECT_FALSE(plot.GetObject().ActiveSelf());
    EXPECT_EQ(Registry().PlotsRegion0.size(), 1u) << "only the tents' plot is free";
    EXPECT_FLOAT_EQ(Dinars(), 100.f);
}

// The nation scene as the menus enter it: the HUD's plot button opens the economy's plot panel.
TEST(Plots, InTheNationSceneThePlotButtonAtAPlotOpensThePlotPanel) {
    TestWorld w = TestWorld::Load("GameMainNew");
    w.Frames(2);
    PutPlayerAt(w.Find("Plot1").GetTransform().Position() + Vector3(0.f, 0.05f, 5.f));
    OpenPlotPanel(w);
    EXPECT_EQ(Registry().ActivePlot.Get(), &Plot(w, "Plot1"));
}

// Nobody calls growth here but the nation itself: every 10 s its people grow, every 20 gathered
// get a tent camp on a free plot and every 75 to house a building, as time passes.
TEST(Plots, AsTimePassesTheGrowingNationPutsUpTentCampsAndThenABuildingOnItsFreePlot) {
    TestWorld w = TestWorld::Load(Quarter);
    w.Seconds(9.5);
    const float before = Nation().PopulationTotal;
    w.Seconds(1);
    const int first = Nation().PopulationGrowth;
    ASSERT_GT(first, 0);
    ASSERT_LT(first, 20);
    EXPECT_FLOAT_EQ(Nation().PopulationTotal, before + first);
    EXPECT_EQ(Nation().ResidentsForNextTent, first);
    EXPECT_EQ(CampsStanding(), 0u) << "fewer than 20 gathered";
    EXPECT_TRUE(Registry().BuildingsRegion0.empty());

    w.Seconds(10);
    EXPECT_EQ(CampsStanding(), 1u) << "the second tick gathers 20 or more for a tent";
    EXPECT_EQ(Nation().ResidentsForNextTent, 0);
    EXPECT_TRUE(Registry().BuildingsRegion0.empty()) << "the housing count is still short of 75";

    double waited = 0;
    while (Registry().BuildingsRegion0.empty() && waited < 120) {
        w.Seconds(10);
        waited += 10;
    }
    ASSERT_EQ(Registry().BuildingsRegion0.size(), 1u) << "75 to house raise a building on the free plot";
    EXPECT_FALSE(w.Find("PlotHere").ActiveSelf());
    EXPECT_LT(Nation().ResidentsForNextHouse, 75);
    EXPECT_GE(Nation().ResidentsForNextHouse, 0);
}

// The nation scene a new game enters: its 120 000 people fill the capital's new quarter at the
// first tick, 10 s in, and growth ends there for want of plots.
TEST(Plots, TenSecondsIntoTheNationSceneItsGrowthHasBuiltTheNewQuarter) {
    TestWorld w = TestWorld::Load("GameMainNew");
    w.Frames(2);
    const size_t plots = Registry().PlotsRegion0.size();
    ASSERT_GT(plots, 0u);
    EXPECT_TRUE(Registry().BuildingsRegion0.empty());
    w.Seconds(10.5);
    EXPECT_EQ(w.Find("QuelmiraCity").GetComponent<CityControl>()->Faction, 2) << "the capital stands";
    EXPECT_GT(Nation().PopulationTotal, 120000.f);
    EXPECT_FALSE(Registry().BuildingsRegion0.empty());
    EXPECT_TRUE(w.Logged("OutOfPlots"));
    DropMissing(Registry().PlotsRegion0);
    for (const Ref<PlotControl>& plot : Registry().PlotsRegion0)
        EXPECT_FALSE(PlotControl::Houses(plot->PlotType)) << "a plot that houses people was left free";
}

// Hours of growth take the people past what a tick's growth can count: the growth stays the largest
// count, never a wrapped negative one, and the people keep growing.
TEST(Plots, ANationGrownPastTwoThousandMillionKeepsGrowing) {
    TestWorld w = TestWorld::Load(Quarter);
    w.Frames(1);
    Nation().PopulationTotal = 1e12f;
    NationalBankManager::Instance->Dinars = 1e30f;   // a treasury that feeds them all, welfare and wheat
    for (int tick = 0; tick < 3; ++tick) {
        w.Seconds(10);
        EXPECT_GT(Nation().PopulationGrowth, 0);
        EXPECT_GE(Nation().ResidentsForNextHouse, 0) << "the count of those to house is held, not wrapped";
    }
    EXPECT_GT(Nation().PopulationTotal, 1e12f);
}
