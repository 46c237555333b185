// The oil and water page of the construction menu, tapped as the player taps it: an item button
// chooses its installation, closes the page and shows its tip the first time (the pumping
// stations' second tip the second time, then none), and the checkpoint button puts an army
// checkpoint on the road node near him. On tests/scenes/camp/oil_page.json.
#include <gtest/gtest.h>

#include <string>

#include "camp/BuildManager.h"
#include "camp/BuildManagerOil.h"
#include "frame/GameManager.h"
#include "frame/HelpManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "support/TestWorld.h"

namespace {

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

std::string HelpLine(TestWorld& w) {
    Object& help = w.Find("HelpText");
    return help.ActiveSelf() ? help.GetComponent<Text>()->Value : std::string();
}

// The hammer out and the oil page open.
TestWorld AtTheOilPage() {
    TestWorld w = TestWorld::Load("tests/scenes/camp/oil_page.json");
    w.Seconds(0.5);
    Tap(w, "ToolButton");
    Tap(w, "HammerButton");
    Tap(w, "BuildOilTypeButton");
    EXPECT_TRUE(Shown(w, "BuildOILUI"));
    return w;
}

// Opens the page again, taps the item and reads the tip the tap left (none: empty).
std::string Choose(TestWorld& w, const char* button) {
    if (!Shown(w, "BuildOILUI")) Tap(w, "BuildOilTypeButton");
    w.Find("HelpText").SetActive(false);              // the last tip read; a new one shows it again
    Tap(w, button);
    return HelpLine(w);
}

TEST(OilPage, AnItemChoosesItsInstallationAndClosesThePage) {
    TestWorld w = AtTheOilPage();
    Tap(w, "BuildOILUIItem5");
    EXPECT_EQ(BuildManagerOil::Instance->ActivePrefabNumber, 5);
    EXPECT_EQ(BuildManager::Instance->ActiveBuildType, 3);
    EXPECT_FALSE(Shown(w, "BuildOILUI"));
}

TEST(OilPage, EachTipShowsOnceAndThePumpingStationsTwice) {
    TestWorld w = AtTheOilPage();
    struct Case {
        const char* Button;
        const char* Tip;                               // empty: none
    };
    for (const Case& c : {Case{"BuildOILUIItem4", "Pumping Stations transport Oil to Refineries. Build near Oil Wells."},
                          Case{"BuildOILUIItem4", "Build near Oil Wells. To increase flow build more closer to nearest Refinery."},
                          Case{"BuildOILUIItem4", ""},
                          Case{"BuildOILUIItem1", "Use Exploration Rigs to search for resources."},
                          Case{"BuildOILUIItem1", ""},
                          Case{"BuildOILUIItem5", ""},
                          Case{"BuildOILUIItem10",
                               "Water Pumping Stations transport Water to the nearest Reservoir. Build near Water Wells."}}) {
        EXPECT_EQ(Choose(w, c.Button), c.Tip) << c.Button;
    }
    EXPECT_EQ(HelpManager::Instance->OIlPumpingStationTip, 2);
    EXPECT_EQ(HelpManager::Instance->OilRigExplorationTip, 1);
}

TEST(OilPage, WithHelpOffTheTipIsStillCountedAndNeverComesBack) {
    TestWorld w = AtTheOilPage();
    GameManager::Instance->HelpOff = true;
    EXPECT_EQ(Choose(w, "BuildOILUIItem1"), "");
    EXPECT_EQ(HelpManager::Instance->OilRigExplorationTip, 1);
    GameManager::Instance->HelpOff = false;
    EXPECT_EQ(Choose(w, "BuildOILUIItem1"), "");
}

TEST(OilPage, TheCheckpointButtonPutsAnArmyCheckpointOnTheRoadNearHim) {
    TestWorld w = AtTheOilPage();
    Tap(w, "ArmyCheckpointButton");
    ASSERT_TRUE(RoadManager::Instance->ArmyCheckpoint);
    const Object& node = w.Find("RoadAhead");
    EXPECT_EQ(RoadManager::Instance->ArmyCheckpoint->GetTransform().Position(), node.GetTransform().Position());
    EXPECT_TRUE(node.GetComponent<RoadControl>()->RefRoadCheckpointControl);
}

} // namespace
