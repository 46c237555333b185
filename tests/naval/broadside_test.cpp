// Broadsides at the helm, by taps on the sailing panel: the fire button fires the active battery's
// shells and hides until that battery has reloaded; the battery buttons switch the cameras and the
// battery the fire button serves; the slider elevates every barrel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "artillery/CannonControl.h"
#include "artillery/CannonProjectile.h"
#include "frame/CameraManager.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/TorpedoMineControl.h"
#include "naval/at_the_helm.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiSystem.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

using at_the_helm::Tap;
using at_the_helm::Volkhov;

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

// The shell a gun fired last, if it is still in flight.
const CannonProjectile* LastShell(const Ref<CannonControl>& gun) {
    return gun->Projectile ? gun->Projectile->GetComponent<CannonProjectile>() : nullptr;
}

// Every gun of the list has a shell out since its shots were last cleared.
bool Fired(const std::vector<Ref<CannonControl>>& guns) {
    bool all = !guns.empty();
    for (const Ref<CannonControl>& gun : guns) all = all && gun->Projectile;
    return all;
}

void ClearShots(IroncladControl& ship) {
    for (const auto* guns : {&ship.CannonsFront, &ship.CannonsLeft, &ship.CannonsRight})
        for (const Ref<CannonControl>& gun : *guns) gun->Projectile = nullptr;
}

std::vector<const AudioSource*> Sounding2D(TestWorld& w) {
    std::vector<const AudioSource*> out;
    for (const char* name : {"Source1", "Source2", "Source3"}) {
        const AudioSource* s = w.Find(name).GetComponent<AudioSource>();
        if (s->IsPlaying()) out.push_back(s);
    }
    return out;
}

bool CameraOn(const Ref<Camera>& cam) { return cam && cam->GetObject().ActiveSelf(); }

TEST(Broadside, TheFireButtonFiresTheBowBatteryAndComesBackWhenItHasReloaded) {
    TestWorld w = TestWorld::Load("Harbour");
    ASSERT_NO_FATAL_FAILURE(TakeVolkhovsHelm(w));
    IroncladControl& volkhov = Volkhov(w);
    w.Seconds(1.2);
    ASSERT_TRUE(Shown(w, "CannonFireButton")) << "the bow battery is loaded";
    ASSERT_EQ(volkhov.ActiveCannonSide, 0);

    w.Seconds(3);                                  // the helm's bell has rung out
    ASSERT_TRUE(Sounding2D(w).empty());
    Tap(w, "CannonFireButton");
    ASSERT_TRUE(Fired(volkhov.CannonsFront));
    EXPECT_FALSE(Fired(volkhov.CannonsLeft));
    EXPECT_FALSE(Fired(volkhov.CannonsRight));
    for (const Ref<CannonControl>& gun : volkhov.CannonsFront) {
        const CannonProjectile* shell = LastShell(gun);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->ProjectileType, 2) << "explosive shell";
        EXPECT_FLOAT_EQ(shell->FuseTime, 16.f);
    }
    const std::vector<const AudioSource*> report = Sounding2D(w);
    ASSERT_EQ(report.size(), 1u) << "the report on the 2D sources";
    EXPECT_FLOAT_EQ(report[0]->Volume, 0.8f);
    EXPECT_FLOAT_EQ(report[0]->Pitch, 1.f);
    EXPECT_FALSE(Shown(w, "CannonFireButton"));
    EXPECT_FALSE(volkhov.CannonsFrontReady);

    w.Seconds(11.85);
    EXPECT_FALSE(Shown(w, "CannonFireButton")) << "reloading";
    w.Seconds(1.1);
    EXPECT_TRUE(volkhov.CannonsFrontReady);
    EXPECT_TRUE(Shown(w, "CannonFireButton")) << "back by 13 s";
}

TEST(Broadside, TheBatteryButtonsSwitchTheCameraAndTheBatteryTheFireButtonServes) {
    TestWorld w = TestWorld::Load("Harbour");
    ASSERT_NO_FATAL_FAILURE(TakeVolkhovsHelm(w));
    IroncladControl& volkhov = Volkhov(w);
    CameraManager& cameras = *CameraManager::Instance;
    const Transform& marker = PlayerMotor::Instance->OrderMarkerCamera->GetTransform();

    // Port, then fire: only the port guns fire; starboard at once is loaded and offers its fire.
    Tap(w, "CannonsLeftButton");
    EXPECT_EQ(volkhov.ActiveCannonSide, 1);
    EXPECT_TRUE(CameraOn(volkhov.CannonLeftCamera));
    EXPECT_FALSE(CameraOn(volkhov.RearCamera));
    EXPECT_EQ(cameras.CameraActive.Get(), volkhov.CannonLeftCamera.Get());
    EXPECT_LT(glm::length(marker.Position() - volkhov.CannonLeftCamera->GetTransform().Position()), 1e-3f)
        << "the order-marker camera goes with the battery camera";
    Tap(w, "CannonFireButton");
    EXPECT_TRUE(Fired(volkhov.CannonsLeft));
    EXPECT_FALSE(Fired(volkhov.CannonsFront));
    EXPECT_FALSE(Shown(w, "CannonFireButton"));
    w.Seconds(0.5);
    Tap(w, "CannonsRightButton");
    EXPECT_EQ(volkhov.ActiveCannonSide, 2);
    EXPECT_TRUE(CameraOn(volkhov.CannonRightCamera));
    EXPECT_FALSE(CameraOn(volkhov.CannonLeftCamera));
    EXPECT_TRUE(Shown(w, "CannonFireButton")) << "the starboard battery is loaded";

    // Back to port: hidden until 12 s after the port broadside.
    Tap(w, "CannonsLeftButton");
    EXPECT_FALSE(Shown(w, "CannonFireButton"));
    w.Seconds(10.5);
    EXPECT_FALSE(Shown(w, "CannonFireButton"));
    w.Seconds(1.6);
    EXPECT_TRUE(Shown(w, "CannonFireButton"));

    // Port again: the rear view, side 0, and the fire button serves the bow battery.
    Tap(w, "CannonsLeftButton");
    EXPECT_EQ(volkhov.ActiveCannonSide, 0);
    EXPECT_TRUE(CameraOn(volkhov.RearCamera));
    EXPECT_FALSE(CameraOn(volkhov.CannonLeftCamera));
    EXPECT_EQ(cameras.CameraActive.Get(), volkhov.RearCamera.Get());
    ClearShots(volkhov);
    Tap(w, "CannonFireButton");
    EXPECT_TRUE(Fired(volkhov.CannonsFront));
    EXPECT_FALSE(Fired(volkhov.CannonsLeft));

    // The bow button looks along the bow battery and back.
    Tap(w, "CannonsFrontButton");
    EXPECT_TRUE(CameraOn(volkhov.CannonFrontCamera));
    EXPECT_FALSE(CameraOn(volkhov.RearCamera));
    EXPECT_EQ(volkhov.ActiveCannonSide, 0);
    Tap(w, "CannonsFrontButton");
    EXPECT_FALSE(CameraOn(volkhov.CannonFrontCamera));
    EXPECT_TRUE(CameraOn(volkhov.RearCamera));
}

TEST(Broadside, TheSliderPitchesEveryBarrelAndKeepsItsYawAndRoll) {
    TestWorld w = TestWorld::Load("Harbour");
    ASSERT_NO_FATAL_FAILURE(TakeVolkhovsHelm(w));
    IroncladControl& volkhov = Volkhov(w);
    std::vector<Ref<CannonControl>> guns;
    for (const auto* side : {&volkhov.CannonsFront, &volkhov.CannonsLeft, &volkhov.CannonsRight})
        guns.insert(guns.end(), side->begin(), side->end());
    ASSERT_EQ(guns.size(), 5u);
    std::vector<Vector3> before;
    for (const Ref<CannonControl>& gun : guns) before.push_back(gun->BarrelObject->GetTransform().LocalEulerAngles());

    const ScreenRect track = w->GetSystem<UiSystem>()->RectOf(w.Find("CannonElevationSlider"));
    const struct {
        float Along;
        float Pitch;
    } cases[] = {{0.f, -6.f}, {0.75f, 0.f}, {1.f, 2.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Along);
        ui::Tap({track.Min.x + c.Along * track.Size().x, track.Center().y});
        for (std::size_t i = 0; i < guns.size(); ++i) {
            const Vector3 e = guns[i]->BarrelObject->GetTransform().LocalEulerAngles();
            EXPECT_NEAR(std::remainder(e.x - c.Pitch, 360.f), 0.f, 0.1f);
            EXPECT_NEAR(std::remainder(e.y - before[i].y, 360.f), 0.f, 1e-3f);
            EXPECT_NEAR(std::remainder(e.z - before[i].z, 360.f), 0.f, 1e-3f);
        }
    }
}

// The mine button drops a mine of his side astern while she has mines, with its splash on the 2D
// sources; with none left it does nothing and sounds nothing. Backing onto it sets it off on her.
TEST(Broadside, TheMineButtonDropsHisSidesMinesAsternUntilNoneAreLeft) {
    TestWorld w = TestWorld::Load("Harbour");
    ASSERT_NO_FATAL_FAILURE(TakeVolkhovsHelm(w));
    IroncladControl& volkhov = Volkhov(w);
    ASSERT_EQ(volkhov.Mines, 2);
    w.Seconds(3);
    std::vector<Object*> laid;
    for (int left : {1, 0}) {
        Tap(w, "MineButton");
        EXPECT_EQ(volkhov.Mines, left);
        EXPECT_EQ(w.Find("MinesLeft").GetComponent<Text>()->Value, std::to_string(left));
        Object* mine = IroncladManager::Instance->MineUnion.Get();
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->GetComponent<TorpedoMineControl>()->Faction, 2);
        EXPECT_NEAR(volkhov.GetTransform().InverseTransformPoint(mine->GetTransform().Position()).z, -0.6f * 24.f, 0.1f);
        const std::vector<const AudioSource*> splash = Sounding2D(w);
        ASSERT_EQ(splash.size(), 1u);
        EXPECT_GE(splash[0]->Volume, 0.9f);
        w.Seconds(3);
        laid.push_back(mine);
    }
    Tap(w, "MineButton");
    EXPECT_EQ(volkhov.Mines, 0);
    EXPECT_TRUE(Sounding2D(w).empty()) << "no mine, no sound";

    const float hp = volkhov.HP;
    w.PressKey("s");
    for (int i = 0; i < 600 && volkhov.HP == hp; ++i) w.Frames(1);
    w.ReleaseKey("s");
    w.Seconds(1);
    int exploded = 0;
    for (Object* mine : laid) exploded += mine->GetComponent<TorpedoMineControl>()->Exploded;
    EXPECT_GE(exploded, 1) << "his own mines go off on his own ship";
    EXPECT_FLOAT_EQ(volkhov.HP, hp - 50.f * static_cast<float>(exploded));
}

} // namespace
