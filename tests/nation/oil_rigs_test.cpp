// Drilling rigs as time passes and the player walks up to them: the bit's descent by rig, depth and
// wages, strikes and their spill, the crews and the truck, and the rig screen and find panels by
// their own buttons (tests/scenes/nation/oil_rigs.json).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../frame/front_road.h"
#include "../frame/walk_to.h"
#include "frame/QuickTextUI.h"
#include "government/MinistryOfOilManager.h"
#include "government/NationManager.h"
#include "nation/DrillBitControl.h"
#include "nation/OilDrillingRig.h"
#include "nation/OilField.h"
#include "nation/OilManager.h"
#include "nation/OilWell.h"
#include "nation/WaterField.h"
#include "nation/WaterManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"

namespace {

// Lets rigs run on the game's own clock, then compares their fields with the managers' totals and
// the texts on screen. Every test but the deep-rig one starts from the same scene and looks its
// rigs up by name. A step's descent has a random factor, so the tests divide it out, or wait for a
// strike in a bounded loop or a generous span, and do not expect an exact depth. The panel tests
// go through walking up, which fills the active slot, and then tapping; a find panel opens only
// when he walks up after the strike.
TestWorld EnterRigs() { return EnterFixtureAfterBoot("tests/scenes/nation/oil_rigs.json"); }

// The named object must carry the component, since the pointer is dereferenced without a check.
// The reference dies with the rig, so nothing may use it after a build or a cap has removed the
// rig.
OilDrillingRig& Rig(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<OilDrillingRig>(); }

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

// Height falls as the bit goes down, so a step's drop is the height before it minus the height
// after it, a positive number.
float BitHeight(const OilDrillingRig& rig) { return rig.RefDrillBitConrol->GetTransform().Position().y; }

// What a step lowers the bit, divided by all but the random draw: the draw r itself.
float DrawOf(float drop, float base, float depth, int wages) {
    // Wages of 0 give a factor of 1 and wages of 10 a factor of 2. With base 25 at the surface the
    // divisor is 25 × 2501 / 2500 = 25.01; at 2500 m it is only 0.01, because 2501 keeps the step
    // above zero right down to the limit.
    return drop / (base * (2501.f - depth) / 2500.f * static_cast<float>(wages + 10) * 0.1f);
}

// The panel being up is not enough, as another rig passed on the way could have raised it; the
// slot must hold this very facility. A fatal failure only returns from this helper, so callers
// wrap the call in ASSERT_NO_FATAL_FAILURE again to stop the test itself.
void WalkNear(TestWorld& w, const char* facility) {
    const Vector3 at = w.Find(facility).GetTransform().Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, at, [&] {
        return Shown(w, "OilPanelUI") && OilManager::Instance->ActiveOilInfrastructure.Get() == w.TryFind(facility);
    }));
}

void WalkOff(TestWorld& w, const Vector3& spot) {
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, spot, [&] { return walk_to::Level(walk_to::PlayerAt(), spot) < 1.5f; }));
}

} // namespace

TEST(OilRigs, TheBitGoesDownByRigDepthAndWagesAndStopsAt2500) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/oil_deep_rig.json");
    w.Frames(1);
    OilDrillingRig& deep = Rig(w, "DeepRig");
    float before = BitHeight(deep);
    std::vector<float> draws;
    // Each pass must hold exactly one 2 s step, or the draw worked out would land near 0 or 2. The
    // depth is read before the wait because a step is scaled by the depth it starts from.
    for (int step = 0; step < 60; ++step) {
        const float depth = deep.Depth;
        w.Seconds(2);
        draws.push_back(DrawOf(before - BitHeight(deep), 25.f, depth, 0));
        before = BitHeight(deep);
    }
    // The draw lies between 0.85 and 1.15; the extra thousandth absorbs the rounding from
    // subtracting two float heights.
    for (float r : draws) {
        EXPECT_GE(r, 0.85f - 1e-3f);
        EXPECT_LE(r, 1.15f + 1e-3f);
    }
    EXPECT_GT(deep.Depth, 100.f) << "it passed the dry field at 100 m";
    EXPECT_TRUE(deep.Drilling);
    EXPECT_FALSE(deep.RefOilFieldHit);

    // Wages of 10 double the step.
    MinistryOfOilManager::Instance->Wages = 10;
    for (int step = 0; step < 20; ++step) {
        const float depth = deep.Depth;
        w.Seconds(2);
        const float r = DrawOf(before - BitHeight(deep), 25.f, depth, 10);
        EXPECT_TRUE(r >= 0.85f - 1e-3f && r <= 1.15f + 1e-3f) << r;
        before = BitHeight(deep);
    }
    // At these wages a step covers about 2% of what is left to 2501 m, so even from the surface
    // some 390 steps bring the bit to the limit. 1600 s gives 800 of them.
    w.Seconds(1600);
    EXPECT_FALSE(deep.Drilling) << "stopped at " << deep.Depth;
    EXPECT_GE(deep.Depth, 2500.f);
    // The steps are about 0.02 m long by now, so the one that crosses the limit overshoots by far
    // less than 0.1 m.
    EXPECT_LT(deep.Depth, 2500.1f);
    const float stopped = deep.Depth;
    w.Seconds(10);
    EXPECT_FLOAT_EQ(deep.Depth, stopped);
}

TEST(OilRigs, AProductionRigGoesDownTenMetresAStepNearTheSurface) {
    TestWorld w = EnterRigs();
    OilDrillingRig& rig = Rig(w, "ProductionRig");
    const float before = BitHeight(rig);
    w.Seconds(2);
    // Depth is passed as 0 since this is the rig's first step: 10 × 2501 / 2500 is just over 10 m,
    // times the draw.
    const float r = DrawOf(before - BitHeight(rig), 10.f, 0.f, 0);
    EXPECT_TRUE(r >= 0.85f - 1e-3f && r <= 1.15f + 1e-3f) << r;
}

TEST(OilRigs, AStrikeStopsTheRigAnnouncesItAndSpillsTheFieldByRigAndKind) {
    TestWorld w = EnterRigs();
    std::string seen;
    // Looks ten times a second so that the short-lived message is caught while its line is still
    // active; seen keeps the last text shown. The loop gives up after 8 s, and the assertion below
    // then reports the missing strike.
    for (int i = 0; i < 80 && !Rig(w, "CapRig").RefOilFieldHit; ++i) {
        w.Seconds(0.1);
        const Text& line = *QuickTextUI::Instance->QuickTextColorDisplay;
        if (line.GetObject().ActiveInHierarchy()) seen = line.Value;
    }
    OilDrillingRig& oil = Rig(w, "CapRig");
    ASSERT_TRUE(oil.RefOilFieldHit);
    EXPECT_EQ(seen, "Oilfield Found!");
    EXPECT_FALSE(oil.Drilling);
    EXPECT_TRUE(oil.OilFountainParticles->ActiveSelf());
    // Reserves grow by a field's content when it is struck. SpillRig's field of 20 is already in
    // the sum when CapRig adds its 20000.
    EXPECT_FLOAT_EQ(OilManager::Instance->OilReserves, 20.f + 20000.f) << "the small field struck first";

    w.Seconds(20);
    ASSERT_TRUE(Rig(w, "ProductionRig").RefWaterFieldHit);
    // The spill is an amount for each step, not a running total. For CapRig the field's pressure
    // of 1000 gives 1000 × 0.01 + 5 = 15.
    const struct {
        const char* rig;
        float spill;
    } cases[] = {{"CapRig", 1000.f * 0.01f + 5.f}, {"ExploreRig", 15.f}, {"ProductionRig", 1500.f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Rig(w, c.rig).ProductionWasted, c.spill) << c.rig;
    // The reserves keep the amount counted at the strike although the field itself drains: the
    // next check wants more than five spills of 1500 gone, so less than 92500 left.
    EXPECT_FLOAT_EQ(WaterManager::Instance->WaterReserves, 100000.f);
    EXPECT_LT(w.Find("ProductionWaterField").GetComponent<WaterField>()->Water, 100000.f - 1500.f * 5);

    // The field of 20 covers one spill of 15; the next finds 5 left and the fountain goes out.
    OilDrillingRig& small = Rig(w, "SpillRig");
    ASSERT_TRUE(small.RefOilFieldHit);
    EXPECT_FLOAT_EQ(small.ProductionWasted, 0.f);
    EXPECT_FALSE(small.OilFountainParticles->ActiveSelf());
}

TEST(OilRigs, CrewsTruckAndHiringByRigAndTheirSpots) {
    TestWorld w = EnterRigs();
    const MinistryOfOilManager& ministry = *MinistryOfOilManager::Instance;
    // Three built rigs and a bare one with two spots; the two far rigs stood there from the start.
    EXPECT_EQ(Rig(w, "ExploreRig").OilWorkers.size(), 3u);
    EXPECT_EQ(Rig(w, "ProductionRig").OilWorkers.size(), 4u);
    EXPECT_EQ(Rig(w, "TwoSpotRig").OilWorkers.size(), 2u) << "no worker where the template has no spot";
    EXPECT_EQ(Rig(w, "PrePlacedRig").OilWorkers.size(), 0u);
    // The deployed total of 11 is no sum of the crew lists: ProductionRig alone lists 4 workers,
    // while no term here is above 3.
    EXPECT_EQ(ministry.OilWorkersDeployed, 3 + 3 + 3 + 2);
    // Each of the six rigs hires 12, the pre-placed ones too, and the 11 deployed come on top: 72
    // + 11 = 83.
    EXPECT_EQ(ministry.OilWorkersHired, 6 * 12 + 3 + 3 + 3 + 2);
    EXPECT_EQ(NationManager::Instance->ConstructionWorkers, 16 + 4 * 10) << "the nation's own 16 and 10 a built rig";
    ASSERT_TRUE(Rig(w, "ExploreRig").OilWorkerVehicle);
    EXPECT_EQ(Rig(w, "PrePlacedRig").OilWorkerVehicle, nullptr);
    const Vector3 truck = Rig(w, "ExploreRig").OilWorkerVehicle->GetTransform().Position();
    EXPECT_NEAR(truck.z, 15.f - 8.f, 0.5f) << "8 m behind the rig";
    // The place across the rig varies from run to run, so x is held to a range and only z to a
    // value: 15 - 8 = 7.
    EXPECT_TRUE(truck.x >= -8.5f && truck.x <= 7.5f) << truck.x;

    w.Seconds(5);
    EXPECT_TRUE(Rig(w, "TwoSpotRig").Drilling) << "a crew of two drills on";
    // Together with the 5 s above this makes 121 s, just past the 120 s after which the
    // construction workers leave.
    w.Seconds(116);
    EXPECT_EQ(NationManager::Instance->ConstructionWorkers, 16) << "let go 120 s after";
}

TEST(OilRigs, AtTheRigHeReadsItsScreenStopsAndRunsItAndFindsTheStrikeOnlyAfterComingBack) {
    TestWorld w = EnterRigs();
    ASSERT_NO_FATAL_FAILURE(WalkNear(w, "ExploreRig"));
    ASSERT_TRUE(front_road::Tap(w, "OilPanelButton"));
    w.Seconds(1.1);
    ASSERT_TRUE(Shown(w, "DrillingRigUI"));
    EXPECT_EQ(TextOf(w, "RigTypeName"), "Exploration Drill Rig");
    OilDrillingRig& rig = Rig(w, "ExploreRig");
    // The screen rounds the depth and does not cut it; nearbyint sends halves to the even
    // neighbour, so 12.5 shows as 12.
    EXPECT_EQ(TextOf(w, "RigDepth"), std::to_string(static_cast<int>(std::nearbyint(rig.Depth))));
    const char* rocks[] = {"Sand", "Sandstone", "Quartzite", "Granite", "Shale"};
    // Guards the array lookup below; a type outside 0 to 4 would read past the names.
    ASSERT_TRUE(rig.RockType >= 0 && rig.RockType <= 4);
    EXPECT_EQ(TextOf(w, "RigRockType"), rocks[rig.RockType]);
    EXPECT_EQ(TextOf(w, "RigPower"), "500");

    // The strike must still be ahead, because a rig that has struck is stopped anyway and the
    // button would prove nothing.
    ASSERT_FALSE(rig.RefOilFieldHit);
    ASSERT_TRUE(front_road::Tap(w, "RigOperateButton"));
    w.Frames(1);
    EXPECT_FALSE(rig.Drilling);
    const float held = rig.Depth;
    // Four seconds would hold two drilling steps, so an unchanged depth shows the rig really
    // stands still.
    w.Seconds(4);
    EXPECT_FLOAT_EQ(rig.Depth, held) << "stopped";
    ASSERT_TRUE(front_road::Tap(w, "RigOperateButton"));
    for (int i = 0; i < 100 && !rig.RefOilFieldHit; ++i) w.Seconds(0.1);
    ASSERT_TRUE(rig.RefOilFieldHit);
    w.Seconds(2.1);
    EXPECT_FALSE(Shown(w, "OilFieldHitOptionsUI")) << "he stood there as it struck";
    ASSERT_TRUE(front_road::Tap(w, "RigCloseButton"));

    // Only leaving and coming back raises the find panel, so he goes 20 m off and the wait lets
    // the panel notice that he has gone.
    ASSERT_NO_FATAL_FAILURE(WalkOff(w, Vector3(0.f, 0.f, -5.f)));
    w.Seconds(2.1);
    EXPECT_FALSE(Shown(w, "OilPanelUI"));
    ASSERT_NO_FATAL_FAILURE(WalkNear(w, "ExploreRig"));
    ASSERT_TRUE(Shown(w, "OilFieldHitOptionsUI"));
    EXPECT_EQ(TextOf(w, "SizeEst").rfind("Est. Size: ", 0), 0u);
    // Filled as he arrived, just before that step's spill.
    EXPECT_EQ(TextOf(w, "SizeEst"),
              "Est. Size: " + std::to_string(static_cast<int>(std::nearbyint(rig.RefOilFieldHit->Oil + rig.ProductionWasted))));
    EXPECT_EQ(TextOf(w, "FieldDepth"), "Depth: -60");
    EXPECT_EQ(TextOf(w, "Pressure"), "Pressure: 1000");

    // Build the pump jack: the rig goes, an exploration well stands 2 m ahead over its field.
    const MinistryOfOilManager& ministry = *MinistryOfOilManager::Instance;
    // Both counts and the field pointer are taken before the tap, since the rig, and with it the
    // reference rig, is gone afterwards.
    const int deployed = ministry.OilWorkersDeployed, hired = ministry.OilWorkersHired;
    OilField* field = rig.RefOilFieldHit.Get();
    ASSERT_TRUE(front_road::Tap(w, "BuildPumpJackButton"));
    w.Frames(2);
    EXPECT_EQ(w.TryFind("ExploreRig"), nullptr);
    EXPECT_FALSE(Shown(w, "OilFieldHitOptionsUI"));
    // The rig's crew of 3 leaves and the new well deploys nobody. Below, the hired count loses the
    // rig's 12 and gains the well's 2, a net change of -10.
    EXPECT_EQ(ministry.OilWorkersDeployed, deployed - 3 + 0);
    EXPECT_EQ(ministry.OilWorkersHired, hired - 12 + 2) << "the well hires its own two";
    Object& jack = w.Find("OilWellPumpJack");
    EXPECT_NEAR(jack.GetTransform().Position().z, 17.f, 1e-3f);
    EXPECT_EQ(jack.GetComponent<OilWell>()->RefOilField.Get(), field);
    EXPECT_TRUE(jack.GetComponent<OilWell>()->ExplorationWell);
}

TEST(OilRigs, DrillDeeperResumesPastTheStrikeAndCapRemovesTheRig) {
    TestWorld w = EnterRigs();
    // Long enough for both rigs to strike before he walks up, which is what makes their find
    // panels open on arrival.
    w.Seconds(20);
    ASSERT_TRUE(Rig(w, "ProductionRig").RefWaterFieldHit);
    ASSERT_TRUE(Rig(w, "CapRig").RefOilFieldHit);

    ASSERT_NO_FATAL_FAILURE(WalkNear(w, "ProductionRig"));
    ASSERT_TRUE(Shown(w, "WaterFieldHitOptionsUI"));
    EXPECT_EQ(TextOf(w, "FieldDepthWater"), "Depth: -20");
    ASSERT_TRUE(front_road::Tap(w, "DrillDeeperWaterButton"));
    w.Frames(1);
    OilDrillingRig& deeper = Rig(w, "ProductionRig");
    EXPECT_TRUE(deeper.Drilling);
    EXPECT_FALSE(deeper.RefWaterFieldHit);
    EXPECT_FALSE(Shown(w, "WaterFieldHitOptionsUI"));
    EXPECT_FALSE(Shown(w, "OilPanelUI"));
    // One step from 20 m is at least 10 × 2481 / 2500 × 0.85, about 8.4 m, so the first already
    // passes 25 m even on the lowest draw.
    w.Seconds(4);
    EXPECT_GT(deeper.Depth, 25.f) << "on past the water at 20 m";

    ASSERT_NO_FATAL_FAILURE(WalkOff(w, Vector3(0.f, 0.f, -5.f)));
    ASSERT_NO_FATAL_FAILURE(WalkNear(w, "CapRig"));
    ASSERT_TRUE(Shown(w, "OilFieldHitOptionsUI"));
    ASSERT_TRUE(front_road::Tap(w, "CapWellButton"));
    w.Frames(2);
    EXPECT_EQ(w.TryFind("CapRig"), nullptr);
    EXPECT_FALSE(Shown(w, "OilFieldHitOptionsUI"));
    EXPECT_FALSE(Shown(w, "OilPanelUI"));
    // Capping differs from building in just this: the rig goes and no well takes its place.
    EXPECT_EQ(w.Count("OilWellPumpJack"), 0);
}

// He builds the pump jack over a strike by the find panel's button, and as time passes beside it
// the new well pumps: off the network, it leaves a barrel at his feet after its production step.
TEST(OilRigs, AWellHeBuildsOverAStrikePumpsAsTimePasses) {
    TestWorld w = EnterRigs();
    OilDrillingRig& rig = Rig(w, "CapRig");
    for (int i = 0; i < 100 && !rig.RefOilFieldHit; ++i) w.Seconds(0.1);
    ASSERT_TRUE(rig.RefOilFieldHit);
    ASSERT_NO_FATAL_FAILURE(WalkNear(w, "CapRig"));
    ASSERT_TRUE(Shown(w, "OilFieldHitOptionsUI"));
    ASSERT_TRUE(front_road::Tap(w, "BuildPumpJackButton"));
    w.Frames(2);
    const OilWell& well = *w.Find("OilWellPumpJack").GetComponent<OilWell>();
    ASSERT_TRUE(well.RefOilField);
    EXPECT_TRUE(well.OilBarrelsSpawned.empty());
    // Taken once the well stands, so that what the rig spilled earlier does not count against it.
    const float left = well.RefOilField->Oil;
    // Covers the well's first 10 s production step with some time to spare.
    w.Seconds(12.5);
    EXPECT_FALSE(well.OilBarrelsSpawned.empty()) << "it has pumped its first barrel";
    EXPECT_FLOAT_EQ(well.RefOilField->Oil, left) << "barrels take nothing from the field";
}
