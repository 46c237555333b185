// The oil works by the capital reached as a new player reaches them: from the first scene by the
// menu's taps into the nation layer, on foot by the sticks to the pumping station, the pump jack
// beyond it and the drilling rig, and their screens by the panel's own buttons.
#include <string>

#include <gtest/gtest.h>

#include "../frame/front_road.h"
#include "../frame/walk_to.h"
#include "nation/OilDrillingRig.h"
#include "nation/OilManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "support/TestWorld.h"

namespace {

// Plays one unbroken visit from the first scene on, with nothing placed or set by hand, so it also
// proves that the scene's own objects, the walk and the buttons fit together. Each leg is the
// same: walk until the panel names the facility, check the connection text, open the screen, read
// it and close it before walking on. The legs depend on that order, as each walk starts where the
// last one ended.
std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

// The panel shows the kind of facility and not the object's name, so two rigs of one kind would
// look alike here. Both conditions are needed, since a hidden panel may still hold an old name.
bool PanelOf(TestWorld& w, const char* facility) {
    return w.Find("OilPanelUI").ActiveInHierarchy() && TextOf(w, "OilInfrastructureNameDisplay") == facility;
}

} // namespace

TEST(OilRoad, FromTheFirstSceneHeWalksToTheCapitalsStationPumpJackAndRigAndOpensTheirScreens) {
    TestWorld w = TestWorld::Empty();
    // Everything below needs the nation scene, so a failed start ends the test here.
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    EXPECT_FALSE(w.Find("OilPanelUI").ActiveInHierarchy());

    const Vector3 station = w.Find("CapitalOilPumpingStation").GetTransform().Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, station, [&] { return PanelOf(w, "Oil Pumping Station"); }));
    EXPECT_TRUE(w.Find("OilConnectedTextDisplay").ActiveInHierarchy()) << "an oil station is a node by itself";
    ASSERT_TRUE(front_road::Tap(w, "OilPanelButton"));
    w.Seconds(0.5);
    EXPECT_TRUE(w.Find("InfrastructureCommonUI").ActiveInHierarchy());
    ASSERT_TRUE(front_road::Tap(w, "CommonCloseButton"));
    w.Seconds(0.5);
    EXPECT_FALSE(w.Find("InfrastructureCommonUI").ActiveInHierarchy());

    const Vector3 well = w.Find("CapitalOilWell").GetTransform().Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, well, [&] { return PanelOf(w, "Oil Pump Jack"); }));
    EXPECT_TRUE(w.Find("OilConnectedTextDisplay").ActiveInHierarchy()) << "28 m from the station";
    ASSERT_TRUE(front_road::Tap(w, "OilPanelButton"));
    w.Seconds(1.2);
    ASSERT_TRUE(w.Find("WellJackPumpUI").ActiveInHierarchy());
    // The pump jack and the rig share the same panel button; this shows that the button picks the
    // screen by what he stands at.
    EXPECT_FALSE(w.Find("DrillingRigUI").ActiveInHierarchy());
    EXPECT_EQ(TextOf(w, "PumpProduction"), "0") << "no field under it yet";
    ASSERT_TRUE(front_road::Tap(w, "PumpJackCloseButton"));
    w.Seconds(0.5);
    EXPECT_FALSE(w.Find("WellJackPumpUI").ActiveInHierarchy());

    const Vector3 rig = w.Find("CapitalDrillRig").GetTransform().Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, rig, [&] { return PanelOf(w, "Exploration Drill Rig"); }));
    EXPECT_TRUE(w.Find("OilConnectedTextDisplay").ActiveInHierarchy()) << "a rig shows as connected";
    ASSERT_TRUE(front_road::Tap(w, "OilPanelButton"));
    w.Seconds(1.2);
    ASSERT_TRUE(w.Find("DrillingRigUI").ActiveInHierarchy());
    EXPECT_EQ(TextOf(w, "RigTypeName"), "Exploration Drill Rig");
    // stoi throws on text that is not a number, so an unfilled display fails the test as well.
    EXPECT_GT(std::stoi(TextOf(w, "RigDepth")), 100) << "it has drilled since the game began";
    EXPECT_EQ(TextOf(w, "RigPower"), "500");
    ASSERT_TRUE(front_road::Tap(w, "RigOperateButton"));
    w.Frames(1);
    EXPECT_FALSE(w.Find("CapitalDrillRig").GetComponent<OilDrillingRig>()->Drilling) << "stopped by his tap";
    ASSERT_TRUE(front_road::Tap(w, "RigCloseButton"));
    w.Seconds(0.5);
    EXPECT_FALSE(w.Find("DrillingRigUI").ActiveInHierarchy());
}
