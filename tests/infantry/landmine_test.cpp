// Land mines: an anti-personnel mine goes off under a soldier of either side or the player and
// hurts everyone near by 250 / clamp(distance, 0.25, 6); an anti-tank mine goes off only under a
// vehicle and leaves it a quarter of its hit points, once. The player takes mines from a crate and
// plants them through the HUD.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/QuickTextUI.h"
#include "frame/game_main.h"
#include "infantry/HumanStats.h"
#include "infantry/LandmineControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/PlayerTools.h"
#include "vehicles/TankControl.h"

namespace {

TestWorld Field() {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 1; });
    w.Seconds(1);
    return w;
}

// A spot of open ground away from the player.
Vector3 Away(float x, float z) { return PlayerMotor::PlayerPos + Vector3(x, 0.f, z); }

TEST(Landmines, ASoldierSetsOffTheMineAndTheBlastHurtsEachByHisDistance) {
    TestWorld w = Field();
    const Vector3 at = Away(40.f, -40.f);
    w.Spawn("LandMine", at);
    w.Frames(2);
    struct Case {
        float Distance, Loss;
    };
    const Case far[] = {{5.f, 50.f}, {8.f, 41.67f}};
    std::vector<HumanStats*> sheets;
    for (int i = 0; i < 2; ++i)
        sheets.push_back(w.Spawn("SoldierN", at + far[i].Distance * Vector3(i ? -1.f : 1.f, 0.f, 0.f)).GetComponent<HumanStats>());
    w.Frames(2);
    for (HumanStats* sheet : sheets) EXPECT_FLOAT_EQ(sheet->Health, 100.f) << "a mine nobody steps on waits";
    Object& stepper = w.Spawn("SoldierS", at + Vector3(0.f, 0.f, 0.2f));
    w.Frames(3);
    EXPECT_TRUE(stepper.GetComponent<SoldierMotor>()->Dead) << "1000 at 0.2 m";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(far[i].Distance);
        EXPECT_NEAR(sheets[i]->Health, 100.f - far[i].Loss, 0.1f);
    }
    // A second soldier on the spent mine, once its blast has gone, changes nothing.
    w.Seconds(1.1);
    HumanStats& late = *w.Spawn("SoldierN", at + Vector3(0.3f, 0.f, 0.f)).GetComponent<HumanStats>();
    w.Frames(3);
    EXPECT_FLOAT_EQ(late.Health, 100.f);
}

TEST(Landmines, AnAntiTankMineIgnoresSoldiersAndCutsAVehicleToAQuarterOnce) {
    TestWorld w = Field();
    const Vector3 at = Away(-40.f, -40.f);
    Object& mine = w.Spawn("LandMineAT", at);
    w.Frames(2);
    w.Spawn("SoldierN", at + Vector3(0.2f, 0.f, 0.f));
    w.Frames(3);
    EXPECT_FALSE(mine.GetComponent<LandmineControl>()->Exploded);

    Object& tank = w.Spawn("T26RUS", at + Vector3(0.f, 0.f, 12.f));
    w.Seconds(1);
    TankControl& control = *tank.GetComponent<TankControl>();
    control.HP = 400.f;
    Rigidbody& body = *tank.GetComponent<Rigidbody>();
    body.Teleport(at, Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(3);
    ASSERT_TRUE(mine.GetComponent<LandmineControl>()->Exploded);
    EXPECT_FLOAT_EQ(control.HP, 100.f);
    // Driving off and back onto the spent mine within its last seconds cuts nothing more.
    body.Teleport(at + Vector3(0.f, 0.f, 12.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(3);
    body.Teleport(at, Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(3);
    EXPECT_FLOAT_EQ(control.HP, 100.f);
}

TEST(Landmines, ThePlayerOnAMineIsWarnedAndHurtByHisDistance) {
    TestWorld w = Field();
    const Vector3 at = Away(40.f, 40.f);
    w.Spawn("LandMine", at);
    w.Frames(2);
    PlayerStats::Instance->Health = 400;       // to read the whole loss before he falls
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at + Vector3(1.f, 0.f, 0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(3);
    EXPECT_EQ(QuickTextUI::Instance->QuickTextColorDisplay->Value, "Mine!!");
    EXPECT_EQ(PlayerStats::Instance->Health, 150);
}

TEST(Landmines, AMineThePlayerPlantsKeepsItsLabelAndASceneMineHidesIt) {
    TestWorld w = Field();
    Object& scene = w.Spawn("LandMine", Away(-40.f, 40.f));
    w.Frames(2);
    EXPECT_FALSE(w.Find("WarningDisplayText").ActiveSelf());
    (void)scene;

    // He walks up to a crate of mines.
    const Transform& him = PlayerMotor::Player->GetTransform();
    w.Spawn("LandMineSupplyCrate", him.Position() + 1.2f * him.Forward());
    w.Frames(3);
    Object& take = w.Find("TakeLandMineButton");
    ASSERT_TRUE(take.ActiveInHierarchy());
    ui::Click(take);
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 6);
    ui::Click(w.Find("PlaceLandMineButton"));
    Object* planted = PlayerTools::Instance->LandMine.Get();
    ASSERT_NE(planted, nullptr);
    w.Frames(2);
    const LandmineControl& mine = *planted->GetComponent<LandmineControl>();
    EXPECT_TRUE(mine.PlantedByPlayer);
    EXPECT_TRUE(mine.WarningDisplayText->ActiveSelf());
    EXPECT_FALSE(w.Find("LandMineUI").ActiveSelf());
}

} // namespace
