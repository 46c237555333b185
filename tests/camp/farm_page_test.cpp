// The agriculture page of the construction menu, tapped as the player taps it: a wheat field is
// planted at once where he stands (its crop on the main terrain's wheat layer, its marker 1 m
// ahead, one dinar paid), unless the climate has no such crop, another field lies within 50 m or
// the money is short; a tree kind the climate lacks is refused, one it has is chosen for the build
// button. On tests/scenes/camp/farm_page.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "camp/BuildManagerAgro.h"
#include "government/MinistryOfAgriculture.h"
#include "government/NationalBankManager.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "persistence/campaign.h"
#include "support/TestWorld.h"

namespace {

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

std::string ColourLine(TestWorld& w) {
    return Shown(w, "QuickTextColorDisplayUI") ? w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value : std::string();
}

// The farmland grows wheat (crop layers 0 and 1) and one kind of palm; the hammer out and the
// agriculture page open.
TestWorld AtTheFarmPage() {
    TestWorld w = TestWorld::Load("tests/scenes/camp/farm_page.json");
    TerrainData& land = w.Find("Farmland").GetComponent<Terrain>()->Data();
    land.SetDetailPrototypes(std::vector<DetailPrototype>(2));
    land.SetTreePrototypes(std::vector<TreePrototype>(1));
    w.Seconds(0.5);
    Tap(w, "ToolButton");
    Tap(w, "HammerButton");
    Tap(w, "BuildAgroTypeButton");
    EXPECT_TRUE(Shown(w, "BuildAGROUI"));
    return w;
}

int Planted(TestWorld& w, int layer) {
    int cells = 0;
    for (int v : w.Find("Farmland").GetComponent<Terrain>()->Data().GetDetailLayer(layer).Cells) cells += v > 0 ? 1 : 0;
    return cells;
}

TEST(FarmPage, AWheatFieldIsPlantedAtOnceWhereHeStandsAndPaidFor) {
    TestWorld w = AtTheFarmPage();
    Tap(w, "BuildAGROUIItem3");
    EXPECT_EQ(Planted(w, 1), 169) << "a 13 x 13 patch of wheat";
    EXPECT_EQ(Planted(w, 0), 0);
    EXPECT_EQ(w.Count("CropField"), 1);
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 2.f);
    EXPECT_EQ(MinistryOfAgriculture::Instance->FarmsWithoutWater, 1);
}

TEST(FarmPage, AFieldIsRefusedForTheClimateANeighbourWithinFiftyMetresOrTheMoney) {
    struct Case {
        const char* Name;
        const char* Button;
        float Dinars;
        bool FieldBefore;
        const char* Message;
    };
    for (const Case& c : {Case{"no mint in this climate", "BuildAGROUIItem5", 3.f, false, "Climate too hot"},
                          Case{"a field here already", "BuildAGROUIItem3", 3.f, true, "Field too close"},
                          Case{"no money", "BuildAGROUIItem3", 0.5f, false, "Need more Ðinars"}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = AtTheFarmPage();
        if (c.FieldBefore) {
            Tap(w, "BuildAGROUIItem3");
            w.Frames(1);
            if (!Shown(w, "BuildAGROUI")) Tap(w, "BuildAgroTypeButton");
        }
        NationalBankManager::Instance->Dinars = c.Dinars;
        const int fields = w.Count("CropField");
        const int wheat = Planted(w, 1);
        Tap(w, c.Button);
        EXPECT_EQ(ColourLine(w), c.Message);
        EXPECT_EQ(w.Count("CropField"), fields);
        EXPECT_EQ(Planted(w, 1), wheat);
        EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, c.Dinars) << "nothing paid";
        EXPECT_TRUE(Shown(w, "BuildAGROUI")) << "the page stays open";
    }
}

TEST(FarmPage, ATreeTheClimateLacksIsRefusedAndOneItHasIsChosen) {
    TestWorld w = AtTheFarmPage();
    Tap(w, "BuildAGROUIItem7");
    EXPECT_EQ(ColourLine(w), "Climate too Hot") << "olives need five tree kinds";
    EXPECT_NE(BuildManagerAgro::Instance->ActivePrefabNumber, 8);
    Tap(w, "BuildAgroTypeButton");
    Tap(w, "BuildAGROUIItem6");
    EXPECT_EQ(BuildManagerAgro::Instance->ActivePrefabNumber, 7);
    EXPECT_FALSE(Shown(w, "BuildAGROUI"));
}

// The spacing test is strictly below 50 m, in three dimensions.
TEST(FarmPage, ASecondFieldNeedsFiftyMetresFromTheFirstMeasuredInSpace) {
    struct Case {
        const char* Name;
        Vector3 Offset;
        bool Planted;
    };
    for (const Case& c : {Case{"50 m", {50.f, 0.f, 0.f}, true}, Case{"40 m across and 30 m up", {40.f, 30.f, 0.f}, true},
                          Case{"49 m", {0.f, 0.f, 49.f}, false}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = AtTheFarmPage();
        Tap(w, "BuildAGROUIItem3");
        ASSERT_EQ(w.Count("CropField"), 1);
        w.Find("CropField").GetTransform().SetPosition(PlayerMotor::Player->GetTransform().Position() + c.Offset);
        Tap(w, "BuildAgroTypeButton");
        Tap(w, "BuildAGROUIItem3");
        EXPECT_EQ(w.Count("CropField"), c.Planted ? 2 : 1);
        EXPECT_EQ(ColourLine(w), c.Planted ? "" : "Field too close");
    }
}

// After a field is planted the build button plants through the same checks: no bare field object
// beside the first, and nothing paid.
TEST(FarmPage, TheBuildButtonAfterAFieldPlantsThroughTheFieldsChecks) {
    TestWorld w = AtTheFarmPage();
    Tap(w, "BuildAGROUIItem3");
    ASSERT_EQ(w.Count("CropField"), 1);
    Tap(w, "BuildMainButton");
    EXPECT_EQ(ColourLine(w), "Field too close");
    EXPECT_EQ(w.Count("CropField"), 1);
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 2.f);
    EXPECT_EQ(MinistryOfAgriculture::Instance->FarmsWithoutWater, 1);
}

// The farmland has one tree kind: whichever palm is drawn, the one it has is planted.
TEST(FarmPage, PalmsArePlantedWhereHeStandsOnePerPressWhileTheDinarsLastWithTheHammerOut) {
    TestWorld w = AtTheFarmPage();
    NationalBankManager::Instance->Dinars = 2.f;
    Tap(w, "BuildAGROUIItem6");
    const TerrainData& land = w.Find("Farmland").GetComponent<Terrain>()->Data();
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        Tap(w, "BuildMainButton");
        EXPECT_TRUE(Shown(w, "HammerUI")) << "the hammer stays out";
        EXPECT_EQ(land.TreeInstanceCount(), std::min(press, 2));
    }
    EXPECT_EQ(Line(w, "QuickTextDisplay"), "Need more Dinars!");
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 0.f);
    for (const TreeInstance& tree : land.TreeInstances()) EXPECT_EQ(tree.PrototypeIndex, 0);
}

} // namespace
