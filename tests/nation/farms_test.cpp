// The farms as time passes: the pivot farms' growth by their water (tests/scenes/nation/farm_pivots.json),
// the harvest into the food store and its export (farm_harvest.json), and the crop fields,
// collectives and orchards with their panels as the player walks up to them (farm_fields.json), and
// the capital's farms reached on foot from the first scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "government/MinistryOfAgriculture.h"
#include "government/NationalBankManager.h"
#include "nation/AgricultureManager.h"
#include "nation/CityControl.h"
#include "nation/FarmFieldControl.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilTank.h"
#include "nation/PivotIrrigationControl.h"
#include "nation/OrchardFarmControl.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "platform/Text.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"
#include "../frame/front_road.h"
#include "../frame/rebel_sentry.h"
#include "../frame/walk_to.h"

namespace {

// Lets farms run against the clock and against the player's position, then reads the wheat, the
// food store and the panels. Pivot farms grow in steps of 10 s, while harvests come at the start
// and then every 60 s, so the waits are chosen to land just after a step. The harvest moves crops
// into AgricultureManager's store, may export one batch, and then adds the fruit. The panel tests
// walk the player with WalkTo until a panel opens or closes, since the counts are refreshed on
// arrival. The last test does the same in the real opening scene.
constexpr const char* Pivots = "tests/scenes/nation/farm_pivots.json";
constexpr const char* Harvest = "tests/scenes/nation/farm_harvest.json";

PivotIrrigationControl& Farm(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<PivotIrrigationControl>(); }
OilTank& Reservoir(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<OilTank>(); }
// Spraying is judged by whether the particle object is switched on, which is a separate matter
// from being connected: a farm on an empty reservoir is connected but does not spray.
bool Spraying(TestWorld& w, const char* farm) { return Farm(w, farm).WaterParticles->ActiveSelf(); }
AgricultureManager& Store() { return *AgricultureManager::Instance; }

} // namespace

// Seven farms cover the kinds of supply side by side in one world: an oasis, a full reservoir, one
// too small for a step, an empty one, and none within reach. Growth with water is about twice the
// dry growth.
TEST(PivotFarms, EachGrowsEveryTenSecondsByItsWaterAndAReservoirPaysTwiceTheGrowth) {
    TestWorld w = TestWorld::Load(Pivots);
    // Half a second past the step at 10 s, so exactly one step has run and WheatReady is that
    // step's growth.
    w.Seconds(10.5);                               // the first growth step
    // With MaxProduction 2.5, the watered range of 2 to 3 is 0.8 to 1.2 of it, and the dry range
    // of 1 to 1.5 is half of that.
    const struct {
        const char* Farm;
        float Low, High;                           // one step at MaxProduction 2.5
        bool Connected, Spraying;
    } cases[] = {{"OasisFarm", 2.25f, 3.f, true, true},     {"ReservoirFarm", 2.f, 3.f, true, true},
                 {"ShortFarm", 2.f, 3.f, true, false},     {"EmptyFarm", 1.f, 1.5f, true, false},
                 {"DryFarm", 1.f, 1.5f, false, false},     {"CityFarm", 1.f, 1.5f, false, false},
                 {"OutOfReachFarm", 1.f, 1.5f, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Farm);
        const PivotIrrigationControl& farm = Farm(w, c.Farm);
        EXPECT_GE(farm.WheatReady, c.Low);
        EXPECT_LE(farm.WheatReady, c.High);
        EXPECT_EQ(farm.ConnectedToWaterNetwork, c.Connected);
        // The infrastructure component works out its status for the panel, and it must agree with
        // the farm's own flag.
        EXPECT_EQ(w.Find(c.Farm).GetComponent<OilInfrastructure>()->CheckStatus(), c.Connected) << "the panel's line";
        EXPECT_EQ(Spraying(w, c.Farm), c.Spraying);
    }
    EXPECT_EQ(Farm(w, "OasisFarm").OasisNear.Get(), &w.Find("Oasis"));
    // A step that grows 2.5 of wheat takes 5 of water and leaves 9995. The sum works because a
    // single step has run, so WheatReady is still that step alone.
    EXPECT_FLOAT_EQ(Reservoir(w, "FullReservoir").WaterStored, 10000.f - 2.f * Farm(w, "ReservoirFarm").WheatReady);
    // A watered step of 2 to 3 costs 4 to 6, more than the 3 in store. The farm still gets the
    // full watered growth for that step, and the store stops at 0 instead of going negative.
    EXPECT_FLOAT_EQ(Reservoir(w, "ShortReservoir").WaterStored, 0.f) << "3 is short of twice the step: emptied";
    EXPECT_EQ(Farm(w, "ShortFarm").ConnectedWaterReservoir.Get(), &Reservoir(w, "ShortReservoir"));
    EXPECT_EQ(MinistryOfAgriculture::Instance->FarmsTotal, 7);
    EXPECT_FLOAT_EQ(Reservoir(w, "ReservoirAt400m").WaterStored, 10000.f) << "exactly at the reach is beyond it";

    // The emptied reservoir's farm grows dry from now on and keeps it at 0.
    const float before = Farm(w, "ShortFarm").WheatReady;
    // A store below zero shows that the farm brings it back to 0 on its next step and does not
    // take more from it.
    Reservoir(w, "ShortReservoir").WaterStored = -1.f;
    w.Seconds(10);
    EXPECT_GE(Farm(w, "ShortFarm").WheatReady - before, 1.f);
    EXPECT_LE(Farm(w, "ShortFarm").WheatReady - before, 1.5f);
    EXPECT_FLOAT_EQ(Reservoir(w, "ShortReservoir").WaterStored, 0.f);
    EXPECT_FLOAT_EQ(Reservoir(w, "EmptyReservoir").WaterStored, 0.f);
}

// Taking the city changes the farm's owner and stops its growth, but the farm stays registered, so
// the wheat already grown still goes into the store at the next harvest.
TEST(PivotFarms, AFarmWhoseCityIsTakenStandsStillButItsWheatIsStillHarvested) {
    TestWorld w = TestWorld::Load(Pivots);
    w.Seconds(10.5);
    PivotIrrigationControl& farm = Farm(w, "CityFarm");
    const float grown = farm.WheatReady;
    // Without any wheat the check that it stays the same would pass for nothing.
    ASSERT_GT(grown, 0.f);
    w.Find("FarmTown").GetComponent<CityControl>()->CityConqueredFactionChange(1);
    EXPECT_NE(farm.Faction, 2) << "it follows its city";
    // This runs to about 50.5 s, across the growth steps at 20, 30, 40 and 50 s but short of the
    // harvest at 60 s.
    w.Seconds(40);
    EXPECT_FLOAT_EQ(farm.WheatReady, grown) << "no more growth";
    const float produced = Store().ProducedTotal;
    w.Seconds(10);                                 // the harvest at 60 s
    EXPECT_FLOAT_EQ(farm.WheatReady, 0.f);
    // At least, not exactly, since the other farms deliver in the same harvest.
    EXPECT_GE(Store().ProducedTotal - produced, grown);
    ASSERT_EQ(Store().PivotIrrigationFarms.size(), 7u) << "it stays in the registry";
}

// One frame is enough, because the first harvest runs at the start. The fields must therefore have
// fixed their yield before the manager collects it.
TEST(Harvest, TheFirstComesAtTheStartWithTheFieldsAlreadyPlantedAndTheFreeTrees) {
    TestWorld w = TestWorld::Load(Harvest);
    w.Frames(1);
    const FarmFieldControl& wheat = *w.Find("WheatField").GetComponent<FarmFieldControl>();
    const FarmFieldControl& mint = *w.Find("MintField").GetComponent<FarmFieldControl>();
    EXPECT_GE(wheat.Production, 60.f);
    EXPECT_LE(wheat.Production, 96.f);
    EXPECT_GE(mint.Production, 6.f);
    EXPECT_LE(mint.Production, 10.f);
    // CurrentProduction covers the field crops; the fruit is kept in totals of its own and added
    // to the store separately.
    EXPECT_FLOAT_EQ(Store().CurrentProduction, wheat.Production + mint.Production) << "the odd field delivers nothing";
    EXPECT_FLOAT_EQ(Store().MintTotal, mint.Production);
    EXPECT_FLOAT_EQ(Store().ChickPeasTotal, 0.f);
    // 100 free olive trees give 20 to 25, 10 free date palms 2.
    EXPECT_GE(Store().OlivesTotal, 20.f);
    EXPECT_LE(Store().OlivesTotal, 25.f);
    EXPECT_FLOAT_EQ(Store().DatesTotal, 2.f);
    EXPECT_FLOAT_EQ(Store().BananasTotal, 0.f);
    // At the top of the ranges the store holds 96 + 10 + 25 + 2 = 133, far below the 500 needed
    // before anything is exported.
    EXPECT_FLOAT_EQ(Store().WheatStoredTotal, Store().CurrentProduction + Store().OlivesTotal + Store().DatesTotal)
        << "all of it is food; too little to export";
    EXPECT_FLOAT_EQ(Store().ExportedTotal, 0.f);
}

// The line for exporting is half the people plus 500, which is 500 here because nobody lives in
// the scene. The three cases show that standing on the line is not enough, and that a large
// surplus still sends a single batch per harvest.
TEST(Harvest, OneBatchOf500IsExportedOnlyAboveHalfThePeoplePlus500) {
    const struct {
        const char* Name;
        float Above;                               // the store after the harvest, against 0 people's half plus 500
        bool Exported;
    } cases[] = {{"at the line", 0.f, false}, {"just above", 1.f, true}, {"far above", 9000.f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Harvest);
        w.Frames(1);
        // The next harvest brings the fields' crop again before the export looks, and the fruit after.
        Store().OliveTrees = 0;
        // Takes off the crop that the coming harvest adds, so the store stands at exactly 500 plus
        // Above when the export looks. With a crop of 80 and Above 1, the store is set to 421 and
        // reaches 501.
        Store().WheatStoredTotal = 500.f + c.Above - Store().CurrentProduction;
        w.Seconds(60);
        EXPECT_FLOAT_EQ(Store().ExportedTotal, c.Exported ? 500.f : 0.f);
        // The fruit comes after the export, so it is added to what the batch leaves: 501 - 500 + 2
        // = 3 in the middle case.
        EXPECT_FLOAT_EQ(Store().WheatStoredTotal, 500.f + c.Above - (c.Exported ? 500.f : 0.f) + Store().DatesTotal);
        // One batch of 500 earns 5, and 9000 over the line earns no more than 1 over it.
        EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, c.Exported ? 5.f : 0.f);
        EXPECT_EQ(w.Find("ColourLine").GetComponent<Text>()->Value, c.Exported ? "Wheat Exported: +5Ð" : "");
    }
}

namespace {

constexpr const char* Fields = "tests/scenes/nation/farm_fields.json";

std::string Line(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }
// Asks about the whole chain of parents, so a panel inside a hidden parent counts as not shown.
bool Shown(TestWorld& w, const char* panel) { return w.Find(panel).ActiveInHierarchy(); }
// Returns a copy, so the place stays usable as a walking target even after the object is
// destroyed.
Vector3 At(TestWorld& w, const char* name) { return w.Find(name).GetTransform().Position(); }

} // namespace

// Each field is read where it was planted and then moved next to the player. Its panel must still
// show the original climate and yield, because neither is worked out again after the move.
TEST(CropFields, TheClimateFallsToTheNorthAndThePanelShowsItWhenHeComesNear) {
    const struct {
        const char* Field;
        float Climate;
        const char* Text;
    } cases[] = {{"EastWheatField", 1.f, "Climate: Temperate"},
                 {"FieldAtTheLine", 1.f, "Climate: Temperate"},
                 {"NorthernField", 0.6f, "Climate: Hot"},
                 {"FieldBeyondTheLine", 0.f, "Climate: Extreme"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        TestWorld w = EnterFixtureAfterBoot(Fields);
        const FarmFieldControl& field = *w.Find(c.Field).GetComponent<FarmFieldControl>();
        EXPECT_NEAR(field.Climate, c.Climate, 1e-6f);
        // With climate 0.6 and moisture 0.8 the yield is 48; with climate 0 it is 0 whatever the
        // moisture.
        EXPECT_NEAR(field.Production, std::nearbyint(100.f * field.Climate * field.Moisture), 1e-3f) << "fixed as it was planted";
        // Set down 10 m ahead of him with its yield as it was where it started.
        w.Find(c.Field).GetTransform().SetLocalPosition(PlayerMotor::PlayerPos + Vector3(0.f, 0.f, 10.f));
        // Long enough for the check on the player's distance to come round and open the panel.
        w.Seconds(6.5);
        ASSERT_TRUE(Shown(w, "FarmFieldMainUI"));
        EXPECT_EQ(Line(w, "FarmName"), "Wheat Field");
        EXPECT_EQ(Line(w, "FarmFieldClimate"), c.Text);
        EXPECT_EQ(Line(w, "FarmFieldProduction"), "Production: " + std::to_string(static_cast<int>(field.Production)));
        // The percentage is rounded, not cut off: 0.83 times 100 can come out a hair below 83 in
        // floating point and would otherwise read 82.
        EXPECT_EQ(Line(w, "FarmFieldSoilMoisture"),
                  "Moisture: " + std::to_string(static_cast<int>(std::nearbyint(field.Moisture * 100.f))) + "%");
    }
}

// The panel is followed through a full visit, closed at 60 m, open near 40 m and closed again on
// the way out, and the manager's ActiveFarmField must be set and cleared along with it.
TEST(CropFields, AWheatFieldOf100AtClimate1YieldsSixtyToNinetySixAndItsPanelComesWithin40m) {
    TestWorld w = EnterFixtureAfterBoot(Fields);
    const FarmFieldControl& field = *w.Find("NearWheatField").GetComponent<FarmFieldControl>();
    EXPECT_GE(field.Production, 60.f);
    EXPECT_LE(field.Production, 96.f);
    // The same wait that opens the panel in the test above, so a closed panel here is due to the
    // distance and not to a check that has yet to run.
    w.Seconds(6.5);
    EXPECT_FALSE(Shown(w, "FarmFieldMainUI")) << "60 m off";
    const Vector3 spot = At(w, "NearWheatField");
    // WalkTo can fail fatally, but such a failure only leaves the helper, so the wrapper is needed
    // to stop this test as well.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, spot, [&] { return Shown(w, "FarmFieldMainUI"); }));
    // Half a metre of slack for the ground he covers between crossing the line and the panel
    // opening.
    EXPECT_LT(walk_to::Level(walk_to::PlayerAt(), spot), 40.5f);
    EXPECT_EQ(AgricultureManager::Instance->ActiveFarmField.Get(), &field);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, Vector3(0.f, 0.f, -20.f), [&] { return !Shown(w, "FarmFieldMainUI"); }));
    EXPECT_GE(walk_to::Level(walk_to::PlayerAt(), spot), 40.f);
    EXPECT_EQ(AgricultureManager::Instance->ActiveFarmField.Get(), nullptr);
}

TEST(FarmCollectives, ThePanelAtTheBarnCountsTheFarmsWithin300mAndTheCountsNeverFall) {
    TestWorld w = EnterFixtureAfterBoot(Fields);
    const Vector3 barn = At(w, "Collective");
    // Joins the four lines into one string, so that a single comparison checks all the counts
    // together.
    const auto counts = [&] {
        return Line(w, "CollectiveIrrigatedFields") + ", " + Line(w, "CollectiveWheatFields") + ", " +
               Line(w, "CollectiveChickpeaFields") + ", " + Line(w, "CollectiveMintFields");
    };
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, barn, [&] { return Shown(w, "FarmCollectiveMainUI"); }));
    EXPECT_LT(walk_to::Level(walk_to::PlayerAt(), barn), 16.5f);
    EXPECT_EQ(counts(), "Irrigated Fields: 1, Wheat Fields: 1, Chickpea Fields: 1, Mint Fields: 1")
        << "the field 500 m east is beyond its reach";

    // The mint field goes and a chickpea field is planted by the barn: on his next arrival the new
    // one is counted and the gone one still is.
    w.Kill(w.Find("NearMintField"));
    w.Spawn("ChickpeaField", barn + Vector3(30.f, 0.f, 0.f));
    // He has to go far enough for the panel to close, because the fields are counted again when he
    // arrives and not while he stands there.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, Vector3(0.f, 0.f, 0.f), [&] { return !Shown(w, "FarmCollectiveMainUI"); }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, barn, [&] { return Shown(w, "FarmCollectiveMainUI"); }));
    // The planted chickpea field raises its count from 1 to 2, while the mint count stays at 1
    // although its field is gone.
    EXPECT_EQ(counts(), "Irrigated Fields: 1, Wheat Fields: 1, Chickpea Fields: 2, Mint Fields: 1");
}

// The test plants its own trees so that it knows every kind and distance. It then follows them
// through the panel's count, a harvest that uses that count, and a second count after some have
// been felled.
TEST(Orchards, ThePanelCountsTheTreesWithin200mTheHarvestTurnsThemToFoodAndARecountSeesFelledOnes) {
    TestWorld w = EnterFixtureAfterBoot(Fields);
    Terrain& ground = *w.Find("OrchardGround").GetComponent<Terrain>();
    TerrainData& trees = ground.Data();
    trees.SetSize(Vector3(600.f, 30.f, 600.f));
    // Eight prototypes make the kinds 0 to 7 used below valid indices.
    trees.SetTreePrototypes(std::vector<TreePrototype>(8));
    const Vector3 orchard = At(w, "Orchard");
    // Ten date palms (kinds 0, 1 and 6), five acacias (2, 3), ten olive trees (4, 5) and ten
    // banana palms (7) within 200 m of the orchard, and a palm of each date kind 210 m off.
    const auto plant = [&](int kind, const Vector3& at) {
        TreeInstance tree;
        // Tree positions are stored as fractions of the terrain's size, so a tree 150 m from the
        // origin along a 600 m side is stored as 0.25.
        tree.Position = (at - ground.Origin()) / trees.Size();
        tree.PrototypeIndex = kind;
        ASSERT_TRUE(trees.AddTreeInstance(tree));
    };
    const int dates[] = {0, 1, 6, 0, 1, 6, 0, 1, 6, 0};
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 0.6 radians end at 5.4, short of a full circle, so the date palms stand
        // apart on a ring of 150 m.
        const float a = 0.6f * static_cast<float>(i);
        // The order of planting matters later: each of the first five rounds adds four trees with
        // the date palm first, which puts date palms at indices 0, 4, 8 and 12.
        plant(dates[i], orchard + Vector3(150.f * std::cos(a), 0.f, 150.f * std::sin(a)));
        plant(4 + i % 2, orchard + Vector3(20.f + 5.f * static_cast<float>(i), 0.f, -30.f));
        plant(7, orchard + Vector3(-20.f, 0.f, 10.f + 10.f * static_cast<float>(i)));
        if (i < 5) plant(2 + i % 2, orchard + Vector3(0.f, 0.f, -100.f - 10.f * static_cast<float>(i)));
    }
    plant(0, orchard + Vector3(0.f, 0.f, 210.f));
    plant(6, orchard + Vector3(0.f, 0.f, -210.f));

    ASSERT_NO_FATAL_FAILURE(WalkTo(w, orchard, [&] { return Shown(w, "OrchardFarmMainUI"); }));
    EXPECT_LT(walk_to::Level(walk_to::PlayerAt(), orchard), 12.5f);
    EXPECT_EQ(Line(w, "OrchardDatePalms"), "Date Palms: 10");
    EXPECT_EQ(Line(w, "OrchardOliveTrees"), "Olive Trees: 10");
    EXPECT_EQ(Line(w, "OrchardBananaPalms"), "Banana Palms: 10");
    EXPECT_EQ(Line(w, "OrchardAcaciaTrees"), "Acacia Trees: 5");

    const float before = Store().WheatStoredTotal;
    // The harvest turns the counts from his visit into fruit, so it has to come after the panel
    // has opened; 61 s is sure to include one.
    w.Seconds(61);                                 // a harvest after his count
    EXPECT_FLOAT_EQ(Store().DatesTotal, 1.f);
    EXPECT_FLOAT_EQ(Store().BananasTotal, 20.f);
    EXPECT_FLOAT_EQ(Store().OlivesTotal, 10.f);
    // The fruit adds 1 + 20 + 10 = 31. The store may gain more than that, because the scene's
    // fields are harvested too.
    EXPECT_GE(Store().WheatStoredTotal - before, 31.f) << "the acacias bear nothing";

    // Four date palms felled as a blast fells them: they stay in the list with no height.
    for (int i = 0; i < trees.TreeInstanceCount() && i < 16; i += 4) {
        // This is a copy, so the changed height has no effect until SetTreeInstance writes it
        // back. Steps of 4 below 16 reach indices 0, 4, 8 and 12, which are date palms.
        TreeInstance felled = trees.GetTreeInstance(i);
        felled.HeightScale = 0.f;
        trees.SetTreeInstance(i, felled);
    }
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, orchard + Vector3(0.f, 0.f, -25.f), [&] { return !Shown(w, "OrchardFarmMainUI"); }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, orchard, [&] { return Shown(w, "OrchardFarmMainUI"); }));
    // Ten less the four felled. The olive count is checked as well, to show that the loop touched
    // no other kind.
    EXPECT_EQ(Line(w, "OrchardDatePalms"), "Date Palms: 6");
    EXPECT_EQ(Line(w, "OrchardOliveTrees"), "Olive Trees: 10");
}

// Plays the real opening scene from a new game, with no fixture, so it also proves that the farms
// can be reached on foot. The yield read at the field is carried through the walk and compared
// with the store at the end.
TEST(FarmRoad, FromTheFirstSceneHeWalksToTheCapitalsFieldOrchardAndPivotFarmAndReadsTheirPanels) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    EXPECT_FALSE(Shown(w, "FarmFieldMainUI"));
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));   // he would shoot him down in the field

    const Vector3 field = At(w, "CapitalWheatField");
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, field, [&] { return Shown(w, "FarmFieldMainUI"); }));
    EXPECT_EQ(Line(w, "FarmName"), "Wheat Field");
    EXPECT_EQ(Line(w, "FarmFieldClimate"), "Climate: Temperate");
    const std::string production = Line(w, "FarmFieldProduction");
    // Finding the label at position 0 means that the line starts with it. It has 12 characters, so
    // the number is cut out from there on, and a different line would fail here before stoi sees
    // it.
    ASSERT_EQ(production.rfind("Production: ", 0), 0u) << production;
    const int yield = std::stoi(production.substr(12));
    EXPECT_GE(yield, 60);
    EXPECT_LE(yield, 96);

    // The next harvest, while he walks on, takes the field's crop into the store.
    const float produced = Store().ProducedTotal;
    // Remembers when the totals were read, so that the final wait can make up whatever the walk
    // leaves of a harvest period.
    const double readAt = w->Now();

    const Vector3 orchard = At(w, "CapitalOrchard");
    EXPECT_FALSE(PlayerMotor::Player->GetComponent<PlayerStats>()->PlayerIsDead);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, orchard, [&] { return Shown(w, "OrchardFarmMainUI"); }));
    // The rows of the orchard in the ground north-west of its barn.
    EXPECT_EQ(Line(w, "OrchardDatePalms"), "Date Palms: 6");
    EXPECT_EQ(Line(w, "OrchardOliveTrees"), "Olive Trees: 4");
    EXPECT_EQ(Line(w, "OrchardBananaPalms"), "Banana Palms: 4");
    EXPECT_EQ(Line(w, "OrchardAcaciaTrees"), "Acacia Trees: 2");

    // Back past the hospital, clear of the parked car, to the irrigation farm east of it.
    for (const Vector3& leg : {Vector3(-160.f, 2.f, -60.f), Vector3(-125.f, 2.f, -30.f), Vector3(-100.f, 2.f, -28.f)})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, leg, [&] { return walk_to::Level(walk_to::PlayerAt(), leg) < 3.f; }));
    const Vector3 pivot = At(w, "CapitalPivotFarm");
    // The oil panel serves other installations as well, so its being open is not enough; the name
    // must be the farm's.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, pivot, [&] {
        return w.Find("OilPanelUI").ActiveInHierarchy() && Line(w, "OilInfrastructureNameDisplay") == "Centre-Pivot Farm";
    }));
    EXPECT_TRUE(w.Find("OilConnectedTextDisplay").ActiveInHierarchy()) << "it draws on the oasis";
    EXPECT_EQ(w.Find("CapitalPivotFarm").GetComponent<PivotIrrigationControl>()->OasisNear.Get(), &w.Find("CapitalOasis"));

    // Tops the time since the reading up to 61 s so that a harvest falls in between. After a walk
    // of 40 s it waits 21 s, and after one longer than 61 s it still waits 0.5 s.
    w.Seconds(std::max(0.5, 61.0 - (w->Now() - readAt)));
    EXPECT_GE(Store().ProducedTotal - produced, static_cast<float>(yield));
    EXPECT_GE(Store().CurrentProduction, static_cast<float>(yield));
}
