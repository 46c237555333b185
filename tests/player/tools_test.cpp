// The tool belt's land mines and the weapons menu, worked through the HUD's buttons as a player
// works them; the player's sensor, not built here, is stood in for where it tells the belt of a crate.
#include <gtest/gtest.h>

#include "frame/GameMainUI.h"
#include "platform/Object.h"
#include "platform/ui.h"
#include "player/LandMineSupplyCrate.h"
#include "player/PlayerTools.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Fixture = "tests/scenes/player/tools_belt.json";

// What the sensor does when he walks into the crate's trigger.
void WalkUpToCrate(TestWorld& w) {
    PlayerTools::Instance->ActiveLandMineSupply = &w.Find("MineCrate");
    PlayerTools::Instance->LandMineSupplyCrateNear();
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveSelf(); }

TEST(ToolBelt, ACrateWithOneMineGivesExactlyOneAndTheMineTakesTheHand) {
    TestWorld w = TestWorld::Load(Fixture);
    ASSERT_NE(PlayerTools::Instance, nullptr);
    auto* crate = w.Find("MineCrate").GetComponent<LandMineSupplyCrate>();

    WalkUpToCrate(w);
    ASSERT_TRUE(Shown(w, "LandMineSupplyCrateUI"));
    ui::Click(w.Find("TakeMineButton"));
    EXPECT_EQ(crate->MinesInCrate, 0);
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 6);
    EXPECT_FALSE(Shown(w, "LandMineSupplyCrateUI"));
    EXPECT_TRUE(Shown(w, "LandMineUI"));
    EXPECT_TRUE(Shown(w, "LandMineTool"));
    for (const char* hidden : {"Musket", "WhitworthRifle", "Saber", "RevolverLeMat", "MusketUI", "SniperTextUI",
                               "OfficerUI", "CannonUI"})
        EXPECT_FALSE(Shown(w, hidden)) << hidden;

    WalkUpToCrate(w);
    EXPECT_FALSE(Shown(w, "LandMineSupplyCrateUI")) << "an empty crate offers nothing";
}

TEST(ToolBelt, AManAtAGunIsOfferedNoMine) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Find("CannonOperateUI").SetActive(true);                    // manning a gun is not written yet
    WalkUpToCrate(w);
    EXPECT_FALSE(Shown(w, "LandMineSupplyCrateUI"));
}

TEST(ToolBelt, AMineIsPlanted1p5mAheadOfTheBeltAndALittleBelowItUnrotatedWhateverTheSlope) {
    TestWorld w = TestWorld::Load(Fixture);
    PlayerTools& tools = *PlayerTools::Instance;
    tools.LandMinePrefab = TemplateRef{"PlantedMine", &w.Find("PlantedMine")};
    Object& player = w.Find("Player");
    player.GetTransform().SetPosition({4, 1, -2});
    player.GetTransform().SetEulerAngles({-12, 90, 0});            // facing +x, up a slope
    WalkUpToCrate(w);
    ui::Click(w.Find("TakeMineButton"));

    ui::Click(w.Find("PlantMineButton"));
    ASSERT_TRUE(tools.LandMine);
    const Transform& belt = w.Find("ToolBelt").GetTransform();
    const Vector3 spot = belt.Position() - belt.Up() * 0.1f + belt.Forward() * 1.5f;
    EXPECT_NEAR(glm::length(tools.LandMine->GetTransform().Position() - spot), 0.f, 1e-4f);
    EXPECT_GT(spot.x, belt.Position().x + 1.4f) << "ahead is +x";
    EXPECT_NEAR(glm::length(tools.LandMine->GetTransform().EulerAngles()), 0.f, 1e-3f);
    EXPECT_FALSE(Shown(w, "LandMineUI"));
    EXPECT_FALSE(Shown(w, "LandMineTool"));
    EXPECT_EQ(tools.ActiveTool, 6) << "until another tool is chosen";
}

TEST(WeaponsMenu, TakingTheRifleOutTwiceWithinItsTimeShowsItOnceAndItClosesOnTheFirstOnesTime) {
    TestWorld w = TestWorld::Load(Fixture);
    ui::Click(w.Find("GunButton"));
    ASSERT_TRUE(Shown(w, "WeaponsMenu"));
    w.Seconds(0.5);
    ui::Click(w.Find("GunButton"));                    // while it shows
    w.Seconds(1.0);
    EXPECT_TRUE(Shown(w, "WeaponsMenu"));
    w.Seconds(0.2);
    EXPECT_FALSE(Shown(w, "WeaponsMenu")) << "1.75 s after the first opening";

    // Opened again at once: no close left over from the second press cuts it short.
    ui::Click(w.Find("GunButton"));
    w.Seconds(0.6);
    EXPECT_TRUE(Shown(w, "WeaponsMenu"));
    w.Seconds(1.3);
    EXPECT_FALSE(Shown(w, "WeaponsMenu"));
}

} // namespace
