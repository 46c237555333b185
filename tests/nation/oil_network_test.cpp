// The oil and water network's facilities and their link: what each kind of link answers, where
// destruction lands, which hubs and stations join (tests/scenes/nation/oil_links.json,
// oil_network.json), and the oil panel as the player walks up to a facility and taps its buttons.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "../frame/front_road.h"
#include "../frame/walk_to.h"
#include "artillery/DestructionControlOil.h"
#include "government/MinistryOfOilManager.h"
#include "nation/OilDrillingRig.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "nation/OilPipelineManifold.h"
#include "nation/OilPumpingStation.h"
#include "nation/OilTank.h"
#include "nation/OilWell.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"

namespace {

bool PanelShown(TestWorld& w) { return w.Find("OilPanelUI").ActiveSelf(); }

std::string PanelName(TestWorld& w) { return w.Find("OilInfrastructureNameDisplay").GetComponent<Text>()->Value; }

// The two lines must be opposites, so both showing or both hidden fails here. The failure is not
// fatal: the caller still gets the connected line's own state.
bool ConnectedLine(TestWorld& w) {
    const bool connected = w.Find("OilConnectedTextDisplay").ActiveSelf();
    EXPECT_NE(connected, w.Find("OilUnconnectedTextDisplay").ActiveSelf()) << "one of the two lines shows";
    return connected;
}

// Null while no installation holds the slot. Instance is dereferenced unchecked, so a scene with
// an OilManager must be loaded first.
Object* Active() { return OilManager::Instance->ActiveOilInfrastructure.Get(); }

// Two shells of 80 on the installation's 100 hit points.
void TwoShells(TestWorld& w, const char* installation) {
    // The first shell leaves 100 - 80 = 20 points and the second takes the rest, so one shell
    // alone never wrecks a fresh installation. The component is not checked for null: the name
    // must be that of an object carrying a DestructionControlOil.
    for (int shell = 0; shell < 2; ++shell) w.Find(installation).GetComponent<DestructionControlOil>()->InflictDamageUpdateHP(80.f);
}

} // namespace

TEST(OilLinks, EachKindAnswersFromItsFacilitysFlags) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/oil_links.json");
    w.Frames(1);
    // The pairs differ in what decides the answer: a damaged oil station still counts as
    // connected, while a water station needs its source. The last two rows cover a link kind
    // outside the table and a well link on an object with no well, both of which must answer
    // false.
    const struct {
        const char* facility;
        bool connected;
    } cases[] = {
        {"OilStation", true}, {"DamagedOilStation", true}, {"WaterStation", false}, {"WaterStationAtSource", true},
        {"OilHub", true}, {"LoneOilHub", false}, {"WaterHub", true},
        {"NetworkWell", true}, {"TruckWell", true}, {"WaterWell", true}, {"OilWellOnWater", false},
        {"Rig", true},
        {"Always", true}, {"Never", false}, {"OutOfTable", false}, {"WellLinkWithoutWell", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(w.Find(c.facility).GetComponent<OilInfrastructure>()->CheckStatus(), c.connected) << c.facility;
}

TEST(OilLinks, TheDestructionMarksOnlyTheFirstFacilitySetInTheOrderStationHubWellRigTank) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/oil_links.json");
    w.Frames(1);
    // This shell is extra to the two that follow. The points go 100, 20, then below zero at the
    // second hit, so the third falls on a wreck and must not pass the damage on to the hub.
    w.Find("StationAndHub").GetComponent<DestructionControlOil>()->InflictDamageUpdateHP(80.f);
    EXPECT_FALSE(w.Find("StationAndHub").GetComponent<OilPumpingStation>()->Damaged) << "20 hit points are left";
    TwoShells(w, "StationAndHub");
    TwoShells(w, "WellAndTank");
    TwoShells(w, "NoFacility");
    EXPECT_TRUE(w.Find("StationAndHub").GetComponent<OilPumpingStation>()->Damaged);
    EXPECT_FALSE(w.Find("StationAndHub").GetComponent<OilPipelineManifold>()->Damaged);
    EXPECT_TRUE(w.Find("WellAndTank").GetComponent<OilWell>()->Damaged);
    EXPECT_FALSE(w.Find("WellAndTank").GetComponent<OilTank>()->Damaged);
    EXPECT_TRUE(w.Find("NoFacility").GetComponent<DestructionControlOil>()->Destroyed) << "it burns all the same";
}

TEST(OilNetwork, AHubWithin200mOfAStationIsConnectedAndStaysSoWhenTheStationIsWrecked) {
    TestWorld w = EnterFixtureAfterBoot("tests/scenes/nation/oil_network.json");
    const OilPipelineManifold& nearHub = *w.Find("NearHub").GetComponent<OilPipelineManifold>();
    const OilPipelineManifold& farHub = *w.Find("FarHub").GetComponent<OilPipelineManifold>();
    // Read before any time is run: the flag is still at its starting value, which shows that the
    // link comes from the hub's timed check and not from loading.
    EXPECT_FALSE(nearHub.ConnectedToNetwork) << "a hub finds its state at its first check, 2 s in";
    w.Seconds(2);
    // The pair brackets the limit: 199 m joins and 200 m does not, so the comparison is strict.
    EXPECT_TRUE(nearHub.ConnectedToNetwork) << "199 m";
    EXPECT_FALSE(farHub.ConnectedToNetwork) << "200 m";

    TwoShells(w, "OilStation");
    EXPECT_TRUE(w.Find("OilStation").GetComponent<OilPumpingStation>()->Damaged);
    // The hub only looks again at its next check. Without this wait the flag would be left over
    // from before the station was wrecked and would prove nothing.
    w.Seconds(2);
    EXPECT_TRUE(nearHub.ConnectedToNetwork) << "a wrecked station still joins";
    EXPECT_TRUE(w.Find("OilStation").GetComponent<OilInfrastructure>()->CheckStatus());

    EXPECT_TRUE(w.Find("HubWell").GetComponent<OilWell>()->OilHubNear) << "150 m from the hub, unconnected";
    // The hub is wrecked last, since the checks above need it whole.
    TwoShells(w, "NearHub");
    w.Seconds(2);
    EXPECT_FALSE(nearHub.ConnectedToNetwork) << "a wrecked hub drops its link at its next check";
}

TEST(OilNetwork, WaterStationsFeedTheNearestReservoirOrTheirNeighboursAndTheHubTakesItOver) {
    TestWorld w = EnterFixtureAfterBoot("tests/scenes/nation/oil_network.json");
    w.Seconds(2);
    const OilTank* sourceReservoir = w.Find("SourceReservoir").GetComponent<OilTank>();
    const OilPumpingStation& source = *w.Find("SourceStation").GetComponent<OilPumpingStation>();
    const OilPumpingStation& outer = *w.Find("OuterStation").GetComponent<OilPumpingStation>();
    EXPECT_EQ(source.ConnectedWaterReservoir.Get(), sourceReservoir) << "the nearest, 30 m";
    // Distance holds the square of the metres: 30 m gives 30 * 30 = 900. Compare it with squared
    // ranges only.
    EXPECT_FLOAT_EQ(source.Distance, 900.f);
    // By distance alone the outer station would keep its own reservoir at 10 m, so this match can
    // only come from the neighbouring station's link.
    EXPECT_EQ(outer.ConnectedWaterReservoir.Get(), sourceReservoir)
        << "not at a source: the reservoir of the station 350 m away replaces its own 10 m off";
    const OilPipelineManifold& hub = *w.Find("WaterHub").GetComponent<OilPipelineManifold>();
    EXPECT_TRUE(hub.ConnectedToWaterNetwork) << "150 m from the station at the source";
    // The hub must end up with the very reservoir the source station feeds, not merely with its
    // connected flag set.
    EXPECT_EQ(hub.ConnectedWaterReservoir.Get(), sourceReservoir);
    EXPECT_TRUE(w.Find("WaterHub").GetComponent<OilInfrastructure>()->CheckStatus());
}

TEST(OilNetwork, EachStationAddsItsRunToTheRefineryOnce) {
    TestWorld w = EnterFixtureAfterBoot("tests/scenes/nation/oil_network.json");
    // Long enough for a repeated addition to show. Even the shortest run counted twice would
    // overshoot the total by about 102 m, against a tolerance of 0.01.
    w.Seconds(5);
    // One straight run for each of the three stations, from its offsets to the refinery along the
    // two ground axes: about 102 + 316.2 + 657.6 = 1075.9 m.
    const double expected = std::hypot(100.0, 20.0) + std::hypot(100.0, 300.0) + std::hypot(100.0, 650.0);
    EXPECT_NEAR(MinistryOfOilManager::Instance->PipelineLengthTotal, expected, 0.01);
    EXPECT_EQ(OilManager::Instance->PipelineLength, 0.f) << "the registry's own figure is not the stations'";
}

TEST(OilPanel, WalkingUpToAStationShowsItsNameAndLineAndItsButtonOpensTheCommonScreen) {
    TestWorld w = EnterFixtureAfterBoot("tests/scenes/nation/oil_network.json");
    w.Seconds(2);
    EXPECT_FALSE(PanelShown(w));
    const Vector3 station = w.Find("OilStation").GetTransform().Position();
    // The walk ends as soon as the panel shows, so the distance read next is where it opened. The
    // wrapper is needed because a fatal failure inside WalkTo would only leave WalkTo, and this
    // test would run on.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, station, [&] { return PanelShown(w); }));
    EXPECT_LT(walk_to::Level(walk_to::PlayerAt(), station), 12.f);
    EXPECT_EQ(PanelName(w), "Oil Pumping Station");
    EXPECT_TRUE(ConnectedLine(w));
    EXPECT_EQ(Active(), &w.Find("OilStation"));

    ASSERT_TRUE(front_road::Tap(w, "OilPanelButton"));
    // The tap's effect is read only after two frames have run, here and after the close button.
    w.Frames(2);
    EXPECT_TRUE(w.Find("InfrastructureCommonUI").ActiveSelf());
    EXPECT_FALSE(w.Find("DrillingRigUI").ActiveSelf());
    EXPECT_FALSE(w.Find("WellJackPumpUI").ActiveSelf());
    ASSERT_TRUE(front_road::Tap(w, "CommonCloseButton"));
    w.Frames(2);
    EXPECT_FALSE(w.Find("InfrastructureCommonUI").ActiveSelf());

    // Back the way he came: the panel goes and the slot is free.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, Vector3(0.f, 0.f, -10.f), [&] { return !PanelShown(w); }));
    // Not less than 12 m, the exact complement of the opening condition: at 12 m he already counts
    // as outside.
    EXPECT_GE(walk_to::Level(walk_to::PlayerAt(), station), 12.f);
    EXPECT_EQ(Active(), nullptr);
}

TEST(OilPanel, AtTheRangeHeIsOutsideAndATenthInsideHeIsIn) {
    TestWorld w = EnterFixtureAfterBoot("tests/scenes/nation/oil_network.json");
    w.Seconds(1);
    // The station is set down where the case wants it before each of its checks.
    Object& station = w.Find("OilStation");
    const Vector3 here = PlayerMotor::PlayerPos;
    station.GetTransform().SetLocalPosition(here + Vector3(0.f, 0.f, 12.f));
    // Moving the station does not change the panel by itself. Time must run until the next range
    // check sees the new distance.
    w.Seconds(2);
    EXPECT_FALSE(PanelShown(w)) << "exactly 12 m";
    station.GetTransform().SetLocalPosition(PlayerMotor::PlayerPos + Vector3(0.f, 0.f, 11.9f));
    w.Seconds(2);
    EXPECT_TRUE(PanelShown(w)) << "11.9 m";
    EXPECT_EQ(Active(), &station);
}

TEST(OilPanel, OfTwoInReachTheFirstTakesThePanelAndLeavingTheSecondHidesIt) {
    TestWorld w = EnterFixtureAfterBoot("tests/scenes/nation/oil_network.json");
    w.Seconds(1);
    // Both hubs (8 m reach) set down by him, the first ahead, the second behind.
    Object& first = w.Find("NearHub");
    Object& second = w.Find("FarHub");
    // Both hubs are 6 m off, inside the 8 m reach and equally near, so distance cannot decide
    // which one takes the slot.
    first.GetTransform().SetLocalPosition(PlayerMotor::PlayerPos + Vector3(0.f, 0.f, 6.f));
    second.GetTransform().SetLocalPosition(PlayerMotor::PlayerPos + Vector3(0.f, 0.f, -6.f));
    w.Seconds(2);
    ASSERT_TRUE(PanelShown(w));
    EXPECT_EQ(Active(), &first) << "it started, and so checks, first";
    EXPECT_EQ(PanelName(w), "Oil Hub");

    const Vector3 ahead = first.GetTransform().Position();
    // Walking ahead nears the first hub while leaving the second. After 2 m the first is 4 m away
    // and the second 8 m, out of reach, so the panel shuts though he still stands by the slot's
    // holder.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, ahead, [&] { return !PanelShown(w); }));
    EXPECT_EQ(Active(), &first) << "the first still holds the slot";
    EXPECT_LT(walk_to::Level(walk_to::PlayerAt(), ahead), 8.f);
    // Three times the 2 s that the other cases allow for a check, so a panel that was going to
    // reopen would have done so by now.
    w.Seconds(6);
    EXPECT_FALSE(PanelShown(w)) << "the slot is not empty, so nothing shows it again";
}
