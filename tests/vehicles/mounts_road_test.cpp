// The mounts of the first battle as a new player meets them, by taps, sticks and time from the
// first scene: his sectors' outlying land streams in round him; he walks to the free horse, mounts
// it by its button and rides; boards the sled and drives it; flies the balloon and brings it down;
// and the transfer to sector 2 swaps sector 1's land for sector 2's.
#include <gtest/gtest.h>

#include "frame/front_road.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/BalloonControl.h"
#include "vehicles/HorseControl.h"
#include "vehicles/SledControl.h"

namespace {

using front_road::Tap;

bool Shown(TestWorld& w, const char* name) {
    Object* o = w.TryFind(name);
    return o && o->ActiveInHierarchy();
}

bool Loaded(TestWorld& w, std::string_view scene) {
    for (const SceneInfo& s : w->LoadedScenes())
        if (s.Name == scene) return true;
    return false;
}

Vector3 At(TestWorld& w, const char* name) { return w.Find(name).GetTransform().Position(); }

TEST(MountsRoad, ANewPlayerRidesTheHorseDrivesTheSledFliesTheBalloonAndHisSectorsStream) {
    TestWorld w = TestWorld::Empty();
    WalkToTheFront(w, 1);
    ASSERT_EQ(w->ActiveScene() ? w->ActiveScene()->Name : "", "GameMain");
    w.Seconds(1);
    EXPECT_TRUE(Loaded(w, "Sector1")) << "he stands in sector 1";
    EXPECT_TRUE(Loaded(w, "Sector3")) << "a new game's sector";
    EXPECT_NE(w.TryFind("Sector1OutskirtsNorth"), nullptr);

    // The free horse.
    WalkTo(w, At(w, "FreeHorse"), [&] { return Shown(w, "HorseUI"); });
    ASSERT_TRUE(Tap(w, "MountHorseButton"));
    w.Frames(1);
    ASSERT_TRUE(PlayerMotor::Instance->Mounted);
    const Vector3 from = At(w, "FreeHorse");
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 200.f}, 2.0);
    EXPECT_GT(walk_to::Level(At(w, "FreeHorse"), from), 4.f) << "he rides";
    w.Seconds(2);
    ASSERT_TRUE(Tap(w, "DismountHorseButton"));
    w.Seconds(1);
    EXPECT_FALSE(PlayerMotor::Instance->Mounted);

    // The sled.
    WalkTo(w, At(w, "Sled1"), [&] { return Shown(w, "NearSledUI"); });
    ASSERT_TRUE(Tap(w, "EnterSledButton"));
    w.Frames(1);
    EXPECT_TRUE(PlayerMotor::Instance->DrivingSled);
    EXPECT_TRUE(PlayerMotor::Instance->Crouching) << "he rides crouched";
    EXPECT_TRUE(Shown(w, "OperateSledUI"));
    const Vector3 sledFrom = At(w, "Sled1");
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 200.f}, 3.0);
    EXPECT_GT(walk_to::Level(At(w, "Sled1"), sledFrom), 1.f) << "the animals pull";
    EXPECT_TRUE(Shown(w, "OperateSledUI")) << "the sled he rides stays his";
    ASSERT_TRUE(Tap(w, "ExitSledButton"));
    w.Frames(1);
    EXPECT_FALSE(PlayerMotor::Instance->DrivingSled);
    EXPECT_FALSE(PlayerMotor::Instance->Crouching) << "and stands up off it";
    EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), nullptr);

    // The balloon.
    const Vector3 ground = At(w, "Balloon1");
    WalkTo(w, ground, [&] { return Shown(w, "BalloonUI"); });
    EXPECT_TRUE(Shown(w, "FlyBalloonButton"));
    ASSERT_TRUE(Tap(w, "FlyBalloonButton"));
    w.Seconds(12);
    EXPECT_NEAR(At(w, "Balloon1").y - ground.y, 5.f, 0.5f) << "it rises 2 s after boarding, at 0.5 m/s";
    EXPECT_TRUE(PlayerMotor::Instance->InBalloon);
    ASSERT_TRUE(Tap(w, "DownBalloonButton"));
    w.Seconds(15);
    EXPECT_TRUE(w.Find("Balloon1").GetComponent<BalloonControl>()->OnGround);
    ASSERT_TRUE(Tap(w, "JumpBalloonButton"));
    w.Seconds(1);
    EXPECT_FALSE(PlayerMotor::Instance->InBalloon);

    // To sector 2 by the quarter's transfer: its land comes, sector 1's goes.
    const Vector3 start = At(w, "RussianSector1Start");
    WalkTo(w, start, [&] { return walk_to::Level(walk_to::PlayerAt(), start) < 1.f; });
    Face(w, start + Vector3(0.f, 0.f, 10.f));
    front_road::BackUpTo(w, "OfficersQuarterRUS1");
    ASSERT_TRUE(Tap(w, "TransferButton"));
    ASSERT_TRUE(Tap(w, "StartSectorUpUSAButton"));
    ASSERT_TRUE(Tap(w, "GoToFrontUnionButton"));
    w.Seconds(1);
    EXPECT_TRUE(Loaded(w, "Sector2"));
    EXPECT_FALSE(Loaded(w, "Sector1"));
    EXPECT_EQ(w.TryFind("Sector1OutskirtsNorth"), nullptr);
}

} // namespace
