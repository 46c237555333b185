// The hammer's construction menu by taps: a category's panel over the HUD, the preview carried
// 1 m ahead, the quarter turns, the build paid from the treasury with its record, the shortage that
// builds nothing, a legacy button choosing the unit menu's item, item numbers outside a list, and
// the dig.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camp/BuildManager.h"
#include "camp/BuildManagerDefense.h"
#include "camp/BuildManagerOil.h"
#include "camp/BuildManagerRUS.h"
#include "camp/BuildUI.h"
#include "camp/ResManager.h"
#include "government/NationalBankManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "support/TestWorld.h"

namespace {

// The tests drive the menu with Tap and read the outcome from the managers, the object counts and
// the treasury. Most begin in WithTheHammer, which leaves the player at the origin on heading 30
// with the hammer out, and ChooseDefence then picks the sandbag wall. The price checks rest on the
// 3 dinars the scene starts him with: the wall takes all 3 and the water tank takes 1. The
// stored-record and dig tests set up their own worlds, because one needs no menu and the other
// needs ground it can lower.
constexpr const char* Scene = "tests/scenes/camp/construction.json";

// One frame runs after the click, so a caller checks the state once the click has been worked
// through. Anything that takes longer needs its own Frames or Seconds call.
void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

// Sets the heading and also puts him back at the origin, so the places worked out from his
// position stay known. The two frames let what he carries follow before it is measured.
void Face(TestWorld& w, float heading) {
    PlayerMotor::Player->GetComponent<Rigidbody>()->Teleport({0.f, 0.05f, 0.f}, Math::Euler({0.f, heading, 0.f}));
    w.Frames(2);
}

// Brings the angle into 0 up to but not including 360, so that turned objects compare by plain
// numbers: -30 reads as 330 and 360 as 0.
float Heading(const Object& o) {
    float y = Math::EulerAngles(o.GetTransform().Rotation()).y;
    while (y < 0.f) y += 360.f;
    while (y >= 360.f) y -= 360.f;
    return y;
}

// The check in here is an EXPECT because gtest's ASSERT macros return without a value and cannot
// be used in a function that returns the world. On failure the test therefore carries on.
TestWorld WithTheHammer() {
    TestWorld w = TestWorld::Load(Scene);
    Face(w, 30.f);
    w.Seconds(0.5);
    Tap(w, "ToolButton");
    Tap(w, "HammerButton");
    EXPECT_TRUE(Shown(w, "HammerUI"));
    return w;
}

// Needs the hammer out already. It makes the choice without building, so the caller can still
// change the dinars or turn the preview before tapping BuildMainButton.
void ChooseDefence(TestWorld& w) {
    Tap(w, "BuildDefenseTypeButton");
    Tap(w, "BuildDefenseUIItem1");
}

TEST(Construction, ACategoryPanelStandsInForTheHudsBuildAndToolButtons) {
    TestWorld w = WithTheHammer();
    Tap(w, "BuildDefenseTypeButton");
    EXPECT_TRUE(Shown(w, "BuildDefenseUI"));
    EXPECT_FALSE(Shown(w, "ToolButton"));
    EXPECT_FALSE(Shown(w, "ToolMenuUI"));
    Tap(w, "BuildDefenseUIBackButton");
    EXPECT_FALSE(Shown(w, "BuildDefenseUI"));
    EXPECT_TRUE(Shown(w, "ToolButton"));
    EXPECT_TRUE(Shown(w, "ToolMenuUI"));
    EXPECT_TRUE(Shown(w, "BuildButton"));
    EXPECT_TRUE(Shown(w, "BuildTypeTButton"));

    // Opened from the same world after the defence panel has been shut, so this also shows that
    // going back leaves the other categories usable.
    Tap(w, "BuildUnitsTypeButton");
    EXPECT_TRUE(Shown(w, "BuildRUSUI")) << "the Soviet side's units";
    EXPECT_FALSE(Shown(w, "BuildGERUI"));
}

TEST(Construction, FiveQuarterTurnsBuildTheWallTurnedOneQuarterForExactlyItsPrice) {
    TestWorld w = WithTheHammer();
    ChooseDefence(w);
    BuildManagerDefense& defence = *BuildManagerDefense::Instance;
    EXPECT_FALSE(Shown(w, "BuildDefenseUI")) << "the choice closes the panels";
    EXPECT_TRUE(Shown(w, "ToolButton"));
    ASSERT_TRUE(defence.BuildObjectVisualizer);
    // Good only until the build tap below, which removes the preview. After that the checks go
    // through defence.BuildObject.
    Object& preview = *defence.BuildObjectVisualizer;
    EXPECT_EQ(preview.GetTransform().Parent(), PlayerMotor::Player.Get()) << "carried by the player";
    const Transform& player = PlayerMotor::Player->GetTransform();
    // Player position plus the unit forward vector is the point 1 m ahead of him, so the distance
    // left over should be about nothing.
    EXPECT_NEAR(glm::length(preview.GetTransform().Position() - (player.Position() + player.Forward())), 0.f, 0.05f);
    EXPECT_NEAR(Heading(preview), 30.f, 0.5f);

    Face(w, 60.f);
    EXPECT_NEAR(Heading(preview), 60.f, 0.5f) << "it turns with him";
    // The quarter turns add up without wrapping: 5 x 90 = 450. The preview stands at his heading
    // plus that sum, 60 + 450 = 510, which Heading brings down to 150. Five turns rather than one
    // show that going past a full circle does no harm.
    for (int i = 0; i < 5; ++i) Tap(w, "RotateButton");
    EXPECT_FLOAT_EQ(BuildUI::Instance->BuildRotation, 450.f);
    EXPECT_NEAR(Heading(preview), 150.f, 0.5f);

    Tap(w, "BuildMainButton");
    ASSERT_TRUE(defence.BuildObject);
    EXPECT_NEAR(Heading(*defence.BuildObject), 150.f, 0.5f) << "heading + 450";
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 0.f);
    // The record is kept in parallel lists, so entry 0 of BuildTypeNr, BuildPos and BuildRot
    // describes the same wall. The item number stored is 1, the first item, as the menu counts
    // from 1.
    ASSERT_EQ(defence.BuildTypeNr.size(), 1u);
    EXPECT_EQ(defence.BuildTypeNr[0], 1);
    EXPECT_NEAR(glm::length(defence.BuildPos[0] - defence.BuildObject->GetTransform().Position()), 0.f, 1e-3f);
    // Read without Heading, so the stored angle itself must be the wrapped 150 and not the running
    // 510.
    EXPECT_NEAR(defence.BuildRot[0].y, 150.f, 0.5f);
    EXPECT_FALSE(defence.BuildObjectVisualizer) << "the preview goes with the build";
    EXPECT_FLOAT_EQ(BuildUI::Instance->BuildRotation, 0.f) << "the next build starts from 0";
    EXPECT_FALSE(Shown(w, "HammerUI")) << "the hammer put away";
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 0);
}

TEST(Construction, ShortOfDinarsNothingIsBuiltAndThePreviewStays) {
    TestWorld w = WithTheHammer();
    // One hundredth under the wall's price of 3, so a check that rounded the dinars would let the
    // build through.
    NationalBankManager::Instance->Dinars = 2.99f;
    ChooseDefence(w);
    // Counted after the choice, so that the preview cannot be mistaken for a wall built by the
    // tap.
    const int walls = w.Count("SandbagWall");
    Tap(w, "BuildMainButton");
    EXPECT_EQ(w.Count("SandbagWall"), walls);
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 2.99f);
    EXPECT_TRUE(BuildManagerDefense::Instance->BuildTypeNr.empty());
    EXPECT_TRUE(BuildManagerDefense::Instance->BuildObjectVisualizer);
    EXPECT_FALSE(Shown(w, "HammerUI")) << "put away all the same";
}

// Before any choice, and for a number past the lists, the build button builds and charges nothing.
TEST(Construction, AnItemOutsideTheListsBuildsNothing) {
    // Item numbers start at 1. 0 stands below the first item, 2 is a number the defence lists do
    // not hold, and -1 would index before the start if it were used unchecked. Each gets a fresh
    // world, so the hammer and the 3 dinars are the same for all three.
    for (const int item : {0, 2, -1}) {
        SCOPED_TRACE("item " + std::to_string(item));
        TestWorld w = WithTheHammer();
        // Written straight into the manager, since the menu's own buttons cannot produce these
        // numbers here.
        BuildManagerDefense::Instance->ActivePrefabNumber = item;
        const int walls = w.Count("SandbagWall");
        Tap(w, "BuildMainButton");
        EXPECT_EQ(w.Count("SandbagWall"), walls);
        EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 3.f);
        EXPECT_TRUE(BuildManagerDefense::Instance->BuildTypeNr.empty());
    }
}

TEST(Construction, TheOilBuildRemovesOnlyItsOwnPreview) {
    TestWorld w = WithTheHammer();
    // The defence choice comes first and is left unbuilt, so two previews exist at once when the
    // oil item is chosen. Build type 3 is then the oil category, and the build tap must act on
    // that one alone.
    ChooseDefence(w);
    Tap(w, "BuildOilTypeButton");
    Tap(w, "BuildOILUIItem1");
    ASSERT_TRUE(BuildManagerDefense::Instance->BuildObjectVisualizer);
    ASSERT_TRUE(BuildManagerOil::Instance->BuildObjectVisualizer);
    EXPECT_EQ(BuildManager::Instance->ActiveBuildType, 3);
    Tap(w, "BuildMainButton");
    EXPECT_EQ(w.Count("WaterTank"), 1);
    // 3 dinars less 1 for the tank. Had the waiting wall been built as well, the money would not
    // have covered both.
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 2.f);
    EXPECT_EQ(BuildManagerOil::Instance->OilBuildTypeNr.size(), 1u);
    EXPECT_FALSE(BuildManagerOil::Instance->BuildObjectVisualizer);
    EXPECT_TRUE(BuildManagerDefense::Instance->BuildObjectVisualizer) << "the defence preview stays";
}

TEST(Construction, ASovietUnitChosenThenLegacyButtonNineBuildsUnitNine) {
    TestWorld w = WithTheHammer();
    Tap(w, "BuildUnitsTypeButton");
    Tap(w, "BuildRUSUIItem3");
    ASSERT_TRUE(Shown(w, "HammerUI")) << "a choice leaves the hammer out";
    // The legacy button replaces the item number, 3 by 9, and leaves the build type at 2, the
    // units category. The build tap uses the pair, so what comes out is unit 9, a camp fire.
    Tap(w, "LegacyBuildButton9");
    EXPECT_EQ(BuildManager::Instance->ActivePrefabNumber, 9);
    EXPECT_EQ(BuildManager::Instance->ActiveBuildType, 2) << "a legacy button leaves the category";
    const int fires = w.Count("CampFire");
    Tap(w, "BuildMainButton");
    EXPECT_EQ(w.Count("CampFire"), fires + 1);
}

TEST(Construction, LegacyButtonsChooseByTheTable) {
    struct Case {
        const char* Button;
        int Number;
        bool Dig;
    };
    TestWorld w = WithTheHammer();
    // The order matters because the cases share one world: button 5 sets Dig, and button 22
    // straight after it must clear it again. Button 22 also gives item 21, so the number on a
    // button cannot be taken for its item.
    for (const Case c : {Case{"LegacyBuildButton1", 1, false}, Case{"LegacyBuildButton5", 5, true},
                         Case{"LegacyBuildButton22", 21, false}, Case{"LegacyBuildButton32", 32, false}}) {
        SCOPED_TRACE(c.Button);
        // A choice may have put the hammer away, and tapping its button while it is out is
        // avoided.
        if (!Shown(w, "HammerUI")) Tap(w, "HammerButton");
        Tap(w, c.Button);
        EXPECT_EQ(BuildManager::Instance->ActivePrefabNumber, c.Number);
        EXPECT_EQ(BuildManager::Instance->Dig, c.Dig);
    }
}

// The save reader (LoadManager.LoadConstructedStructures) is not written yet: records are re-created
// here as it will, item number first. A stored number outside the list is skipped.
TEST(Construction, AStoredRecordComesBackWhereItStoodAndABadOneIsSkipped) {
    TestWorld w = TestWorld::Load(Scene);
    // The 0 that ends each key is the record's index, the same 0 that LoadBuild is given below.
    // Keys and values pair up by position.
    const char* keys[] = {"UBuildPosX0", "UBuildPosY0", "UBuildPosZ0", "UBuildRotX0", "UBuildRotY0", "UBuildRotZ0"};
    const float values[] = {5.f, 0.f, -7.f, 0.f, 120.f, 0.f};
    for (int i = 0; i < 6; ++i) Prefs::SetFloat(keys[i], values[i]);
    BuildManagerDefense& defence = *BuildManagerDefense::Instance;
    const int walls = w.Count("SandbagWall");
    // The good item goes first. Items 0 and 7 must then add no wall and must also leave
    // LoadBuildObject pointing at the one from item 1, which the checks below read.
    for (const int item : {1, 0, 7}) {
        defence.ActivePrefabNumber = item;
        defence.LoadBuild(0, item);
    }
    w.Frames(1);
    EXPECT_EQ(w.Count("SandbagWall"), walls + 1);
    ASSERT_TRUE(defence.LoadBuildObject);
    EXPECT_NEAR(defence.LoadBuildObject->GetTransform().Position().x, 5.f, 1e-3f);
    EXPECT_NEAR(defence.LoadBuildObject->GetTransform().Position().z, -7.f, 1e-3f);
    EXPECT_NEAR(Heading(*defence.LoadBuildObject), 120.f, 0.5f);
    EXPECT_TRUE(defence.BuildTypeNr.empty()) << "its record is stored already";
}

} // namespace

TEST(Construction, TheDigButtonLowersTheGroundTwoMetresAheadForNothing) {
    TestWorld w = TestWorld::Load("tests/scenes/camp/construction_dig.json");
    TerrainData& ground = w.Find("Ground").GetComponent<Terrain>()->Data();
    // Levels the whole tile at half its height range. With 30 m of range that is 15 m, the figure
    // the depths below are taken from.
    ground.SetHeights(HeightBlock(ground.HeightmapResolution(), ground.HeightmapResolution(), 0.5f));
    Face(w, 90.f);
    w.Seconds(1.5);                            // his second's ground probe finds the tile he stands on
    Tap(w, "ToolButton");
    Tap(w, "HammerButton");
    const float dinars = NationalBankManager::Instance->Dinars;
    const Transform& player = PlayerMotor::Player->GetTransform();
    const Vector3 ahead = player.Position() + 2.f * player.Forward();
    // The cell of the point 2 m ahead: the tile's 64 m over 33 samples, from its corner at -32.
    const int column = static_cast<int>(std::nearbyint((ahead.x + 32.f) / 64.f * 33.f));
    // On heading 90 from the origin the point ahead is x = 2, z = 0. The column is 34 / 64 x 33 =
    // 17.53, so 18. The row is 16.5, and nearbyint takes a half to the even number, so 16. The
    // player's own column is 16.5 too and becomes 16, which is why column - 2 is the cell under
    // him.
    const int row = static_cast<int>(std::nearbyint((ahead.z + 32.f) / 64.f * 33.f));
    const float under = ground.GetHeight(column - 2, row);   // the player's own cell
    const float wood = ResManager::Instance->Wood;
    Tap(w, "DigButton");
    // One dig takes 1.5 x 0.01 of the 30 m range, 0.45 m, from the centre: 15 becomes 14.55. The
    // diagonal neighbour loses 0.85 x 0.01 x 30 = 0.255 m.
    EXPECT_NEAR(ground.GetHeight(column, row), 15.f - 1.5f * 0.01f * 30.f, 1e-4f) << "the centre, at a charge of 1";
    EXPECT_NEAR(ground.GetHeight(column + 1, row + 1), 15.f - 0.85f * 0.01f * 30.f, 1e-4f);
    EXPECT_FLOAT_EQ(ground.GetHeight(column - 2, row), under) << "not under the player";
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, dinars);
    EXPECT_FLOAT_EQ(ResManager::Instance->Wood, wood);
    Tap(w, "DigButton");
    EXPECT_NEAR(ground.GetHeight(column, row), 15.f - 2.f * 1.5f * 0.01f * 30.f, 1e-4f) << "a second dig deepens it";
    // The legacy builder's item 5 is the same dig, by the tool menu's build button.
    Tap(w, "LegacyBuildButton5");
    Tap(w, "BuildButton");
    EXPECT_NEAR(ground.GetHeight(column, row), 15.f - 3.f * 1.5f * 0.01f * 30.f, 1e-4f) << "and a third";
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, dinars);
    EXPECT_FLOAT_EQ(ResManager::Instance->Wood, wood);
}
