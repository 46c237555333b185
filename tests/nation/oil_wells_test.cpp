// Pump jacks as time passes and the player walks among them: what each pumps by its connection and
// its field's pressure, the barrels an unconnected well sets down, the water a water well delivers,
// and the pump-jack screen (tests/scenes/nation/oil_wells.json).
#include <string>

#include <gtest/gtest.h>

#include "../frame/front_road.h"
#include "../frame/walk_to.h"
#include "artillery/DestructionControlOil.h"
#include "frame/QuickTextUI.h"
#include "government/MinistryOfOilManager.h"
#include "nation/OilBarrelControl.h"
#include "nation/OilField.h"
#include "nation/OilManager.h"
#include "nation/OilRefinery.h"
#include "nation/OilTank.h"
#include "nation/OilWell.h"
#include "nation/WaterField.h"
#include "nation/WaterManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"

namespace {

// Checks wells against a 10 s production step: the waits stop just before or just after a step, so
// each figure can be tied to a known number of steps. A connected well takes its production from
// the field, while an unconnected one only counts towards barrels, which are set down when the
// player is near and add to the oil stock when picked up. The walking tests reach a well on foot,
// because both the barrels and the panel depend on where he is.
TestWorld EnterWells() { return EnterFixtureAfterBoot("tests/scenes/nation/oil_wells.json"); }

OilWell& Well(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<OilWell>(); }

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

// Counts each time a message comes up on the line that shows it.
struct MessageCount {
    // Last is what the line showed at the previous look, empty while it was hidden, so a message
    // that goes and comes back counts again.
    std::string Wanted, Last;
    int Seen = 0;
    // Counts only the change to the wanted text. Looks that find it shown, shown, hidden, shown
    // give 2. It must be called often, as a message that comes and goes between two looks is
    // missed, and one renewed without a gap counts once.
    void Look(const Text& line) {
        if (line.Value == Wanted && Last != Wanted && line.GetObject().ActiveInHierarchy()) ++Seen;
        Last = line.GetObject().ActiveInHierarchy() ? line.Value : std::string();
    }
};

} // namespace

TEST(OilWells, EachPumpsByItsConnectionAndTheFieldsPressure) {
    TestWorld w = EnterWells();
    // Stops half a second short of the first step; the further second below carries the wells just
    // past it.
    w.Seconds(9.5);
    EXPECT_FLOAT_EQ(Well(w, "ProductionWell").Production, 10.f) << "a new well shows 10 until its first step";
    w.Seconds(1);
    EXPECT_TRUE(Well(w, "ExplorationWell").OilHubNear);
    const struct {
        const char* well;
        float production, taken;
    } cases[] = {
        {"ProductionWell", 5.f, 5.f},               // on the network: 1000 × 0.001 + 4
        {"ExplorationWell", 3.45f, 3.45f},          // only through the hub: (1 + 2) × 1.15
        {"LoneWell", 10.f, 0.f},                    // off every network: counted up for barrels
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.well);
        const OilWell& well = Well(w, c.well);
        EXPECT_NEAR(well.Production, c.production, 1e-4f);
        // A float near 50000 moves in steps of about 0.004, so what was taken can only be compared
        // to a hundredth; the lifetime sum is small and allows a finer bound.
        EXPECT_NEAR(50000.f - well.RefOilField->Oil, c.taken, 1e-2f);
        EXPECT_NEAR(well.ProductionLifetime, c.taken, 1e-4f);
    }
    EXPECT_FLOAT_EQ(Well(w, "LoneWell").ProducedBarrelsSimulated, 5.f) << "2.5 at its start and 2.5 at 10 s";
    // Passes the second step: 5 more leave the field, 10 in all.
    w.Seconds(10);
    EXPECT_NEAR(50000.f - Well(w, "ProductionWell").RefOilField->Oil, 10.f, 1e-2f);
}

TEST(OilWells, WithoutARefineryTheStationsAddNoPipeRun) {
    TestWorld w = EnterWells();
    w.Seconds(3);
    // With a refinery in the scene a length of 0 would mean something else, so its absence is
    // checked first.
    ASSERT_FALSE(OilManager::Instance->OilRefinery);
    EXPECT_FLOAT_EQ(MinistryOfOilManager::Instance->PipelineLengthTotal, 0.f);
    EXPECT_TRUE(Well(w, "ProductionWell").ConnectedToNetwork) << "the stations work all the same";
}

TEST(OilWells, ADryFieldIsMarkedDepletedAndSaysSoOnce) {
    TestWorld w = EnterWells();
    MessageCount depleted{"Oil Depleted."};
    const Text& line = *QuickTextUI::Instance->QuickTextColorDisplay;
    // Fifty seconds hold five steps: two that pump and later ones that find the field dry. The
    // later ones are what could repeat the message.
    for (int i = 0; i < 50 * 10; ++i) {
        w.Seconds(0.1);
        depleted.Look(line);
    }
    const OilWell& well = Well(w, "DryWell");
    EXPECT_TRUE(well.RefOilField->Depleted);
    EXPECT_FLOAT_EQ(well.RefOilField->Oil, 0.f);
    EXPECT_FLOAT_EQ(well.Production, 0.f);
    EXPECT_FLOAT_EQ(well.ProductionLifetime, 10.f) << "two steps of 5 before the field ran dry";
    EXPECT_EQ(depleted.Seen, 1);
}

TEST(OilWells, AWellJoinedOnlyThroughAHubIsOffWithinFourSecondsOfTheHubsDestruction) {
    TestWorld w = EnterWells();
    w.Seconds(3);
    ASSERT_TRUE(Well(w, "ExplorationWell").ConnectedToNetwork);
    for (int shell = 0; shell < 2; ++shell) w.Find("Hub").GetComponent<DestructionControlOil>()->InflictDamageUpdateHP(80.f);
    // The well does not drop off at the moment of the hit but when its connection is next worked
    // out, hence the wait.
    w.Seconds(4);
    EXPECT_FALSE(Well(w, "ExplorationWell").ConnectedToNetwork);
    EXPECT_TRUE(Well(w, "ProductionWell").ConnectedToNetwork) << "the station itself still reaches its own";
}

TEST(OilWells, AWaterWellPumps110AStepAndPutsAFifthIntoItsStationsReservoirEveryTwoSeconds) {
    TestWorld w = EnterWells();
    const OilTank& reservoir = *w.Find("Reservoir").GetComponent<OilTank>();
    w.Seconds(9.5);
    EXPECT_FLOAT_EQ(reservoir.WaterStored, 0.f) << "nothing pumped before the first step";
    w.Seconds(1);
    EXPECT_FLOAT_EQ(Well(w, "WaterWell").ProductionWater, 110.f);
    // One delivery has been made since the step: 110 / 5 = 22.
    EXPECT_FLOAT_EQ(reservoir.WaterStored, 22.f);
    // Ends at 18.5 s, after the deliveries at 10, 12, 14, 16 and 18 s and before the next step at
    // 20 s would start another 110.
    w.Seconds(8);
    EXPECT_FLOAT_EQ(reservoir.WaterStored, 110.f) << "a step's output in five deliveries";
    // The field gives up the whole 110 at the step; the deliveries only pass it on.
    EXPECT_FLOAT_EQ(w.Find("Aquifer").GetComponent<WaterField>()->Water, 100000.f - 110.f);

    // The reservoir goes (a shell, a save resumed without it): the well pumps on and delivers nowhere.
    w.Kill(w.Find("Reservoir"));
    w.Seconds(20);
    EXPECT_TRUE(Well(w, "WaterWell").ConnectedToWaterNetwork);
    EXPECT_FLOAT_EQ(Well(w, "WaterWell").ProductionWater, 110.f);
    // Read from the manager because the reference to the reservoir is dead after the kill.
    EXPECT_FLOAT_EQ(WaterManager::Instance->WaterStoredTotal, 0.f);
}

TEST(OilWells, AnHourOffTheNetworkLeavesTenBarrelsWhenHeComesByAndEachPaysOnce) {
    TestWorld w = EnterWells();
    // 360 steps of 2.5 make 900, and the 2.5 counted at the well's start brings it to 902.5.
    w.Seconds(3600);
    const OilWell& well = Well(w, "LoneWell");
    EXPECT_EQ(well.OilBarrelsSpawned.size(), 0u) << "he stood 150 m off, beyond 80 m";
    const Vector3 at = w.Find("LoneWell").GetTransform().Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, at, [&] { return !well.OilBarrelsSpawned.empty(); }));
    EXPECT_GT(walk_to::Level(walk_to::PlayerAt(), at), 70.f) << "within 80 m, at the well's next check";
    ASSERT_EQ(well.OilBarrelsSpawned.size(), 10u) << "902.5 counted up: 9 and one more";
    EXPECT_FLOAT_EQ(well.ProducedBarrelsSimulated, 0.f);

    MessageCount picked{"Oil +100"};
    const Text& line = *QuickTextUI::Instance->QuickTextDisplay;
    for (size_t i = 0; i < 10; ++i) {
        // A copy and not a reference, since the well adds to the list during the walk and may move
        // its elements. It turns empty once the barrel is gone, which ends the walk.
        const ObjectRef barrel = well.OilBarrelsSpawned[i];
        // He may have picked this one up on the way to an earlier one.
        if (!barrel) continue;
        const Vector3 spot = barrel->GetTransform().Position();
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, spot, [&] {
            picked.Look(line);
            return !barrel;
        }));
    }
    w.Seconds(2.1);
    // While he walked among them the well set down one more after each step, some of which he
    // picked up too: each barrel gone paid 100, once.
    size_t gone = 0;
    // Barrels picked up stay in the list as empty references, so counting those gives the
    // pick-ups.
    for (const ObjectRef& barrel : well.OilBarrelsSpawned) gone += barrel ? 0 : 1;
    EXPECT_GE(gone, 10u);
    EXPECT_FLOAT_EQ(OilManager::Instance->OilStoredTotal, 100.f * static_cast<float>(gone));
    EXPECT_GE(picked.Seen, 1) << "the message line shows the pick-ups";

    // Beside the well he finds one barrel after each step.
    const size_t before = well.OilBarrelsSpawned.size();
    w.Seconds(20);
    // Two steps in 20 s add two entries, and the size holds even if he picks them up at once.
    EXPECT_EQ(well.OilBarrelsSpawned.size(), before + 2);
}

TEST(OilBarrels, ABarrelExactlyAtRangeStaysAndOneInsideGoesAtItsNextCheck) {
    TestWorld w = EnterWells();
    w.Seconds(1);
    // The barrel is set down where the case wants it, by a well that spawns it beside him.
    OilWell& lone = Well(w, "LoneWell");
    lone.SpawnOilBarrel();
    ASSERT_TRUE(lone.OilBarrel);
    Object& barrel = *lone.OilBarrel;
    w.Frames(1);
    // The range check is strict: at 1.5 m the barrel stays, at 1.45 m it goes. Each wait of 2.1 s
    // covers one of its checks.
    barrel.GetTransform().SetLocalPosition(PlayerMotor::PlayerPos + Vector3(0.f, 0.f, 1.5f));
    w.Seconds(2.1);
    ASSERT_TRUE(lone.OilBarrel) << "exactly 1.5 m";
    EXPECT_FLOAT_EQ(OilManager::Instance->OilStoredTotal, 0.f);
    barrel.GetTransform().SetLocalPosition(PlayerMotor::PlayerPos + Vector3(0.f, 0.f, 1.45f));
    w.Seconds(2.1);
    EXPECT_FALSE(lone.OilBarrel);
    EXPECT_FLOAT_EQ(OilManager::Instance->OilStoredTotal, 100.f);
    EXPECT_EQ(QuickTextUI::Instance->QuickTextDisplay->Value, "Oil +100");
}

TEST(OilPanel, ThePumpJackScreenShowsTheWellAndKeepsItsFiguresOnceHeWalksOff) {
    TestWorld w = EnterWells();
    const Vector3 at = w.Find("LoneWell").GetTransform().Position();
    const Vector3 halfway(0.f, 0.f, 100.f);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, halfway, [&] { return walk_to::Level(walk_to::PlayerAt(), halfway) < 2.f; }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, at, [&] { return w.Find("OilPanelUI").ActiveSelf(); }));
    EXPECT_EQ(TextOf(w, "OilInfrastructureNameDisplay"), "Oil Pump Jack");
    EXPECT_FALSE(w.Find("OilConnectedTextDisplay").ActiveSelf()) << "no network reaches it";
    ASSERT_TRUE(front_road::Tap(w, "OilPanelButton"));
    w.Seconds(1.1);
    ASSERT_TRUE(w.Find("WellJackPumpUI").ActiveSelf());
    // An unconnected well shows 10 although nothing leaves its field, which is why the reserves
    // below still read 50000.
    EXPECT_EQ(TextOf(w, "PumpProduction"), "10");
    EXPECT_EQ(TextOf(w, "PumpEstReserves"), "50000");
    EXPECT_EQ(TextOf(w, "PumpDepthOfOilField"), "-40") << "the field's height";
    EXPECT_EQ(TextOf(w, "PumpWellPressure"), "500");

    // He walks off with the screen open: it stays, and with the slot empty its refresh writes nothing.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, halfway, [&] { return !w.Find("OilPanelUI").ActiveSelf(); }));
    EXPECT_EQ(OilManager::Instance->ActiveOilInfrastructure.Get(), nullptr);
    EXPECT_TRUE(w.Find("WellJackPumpUI").ActiveSelf());
    // A marker no refresh would write, so finding it unchanged after 3 s shows that the open
    // screen left the text alone.
    w.Find("PumpProduction").GetComponent<Text>()->Value = "seen";
    w.Seconds(3);
    EXPECT_EQ(TextOf(w, "PumpProduction"), "seen");
    ASSERT_TRUE(front_road::Tap(w, "PumpJackCloseButton"));
    w.Frames(1);
    EXPECT_FALSE(w.Find("WellJackPumpUI").ActiveSelf());
}
