// The field kit beside the new game's start place, reached as a new player reaches it: by taps
// from the first scene to the front, then by the sticks to each piece of kit and taps on its panel.
#include <gtest/gtest.h>

#include "frame/front_road.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/L39LahtiControl.h"
#include "player/L39LahtiManager.h"
#include "player/L39LahtiUI.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "player/WeldToolControl.h"
#include "frame/QuickTextUI.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "support/TestWorld.h"
#include "vehicles/TankControl.h"

using front_road::Tap;

namespace {

bool Says(const std::string& text) {
    const QuickTextUI& q = *QuickTextUI::Instance;
    return q.QuickTextDisplay->Value == text || q.QuickTextLine2Display->Value == text;
}

void ToolMenu(TestWorld& w, const char* button) {
    if (!w.Find("ToolMenuUI").ActiveInHierarchy()) Tap(w, "ToolButton");
    Tap(w, button);
}

} // namespace

TEST(FieldKitRoad, HeFiresTheStartsRifleRefillsAtTheCrateAndBurnsTheTorchAtTheTank) {
    TestWorld w = TestWorld::Empty();
    WalkToTheFront(w, 1);
    ASSERT_EQ(w->ActiveScene() ? w->ActiveScene()->Name : "", "GameMain");
    w.Seconds(1);
    // The front road leaves him at his sector's start; the kit lies by the new game's start place
    // beside the quarter, where he is put, and from there he walks.
    const Vector3 start = w.Find("OfficersQuarterStart").GetTransform().Position() + Vector3(0.f, 0.3f, 5.f);
    PlayerMotor::Instance->PlayerRigidbody->Teleport(start, Math::Euler({0.f, 0.f, 0.f}));
    w.Seconds(1);
    Object& rifle = w.Find("StartPzB39");
    const Vector3 at = rifle.GetTransform().Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, at, [&] { return w.Find("L39LahtiUI").ActiveInHierarchy(); }));
    EXPECT_EQ(L39LahtiManager::Instance->ActiveL39Lahti.Get(), &rifle);
    ASSERT_TRUE(Tap(w, "TakeL39LahtiButton"));
    ASSERT_TRUE(Tap(w, "PlaceL39LahtiButton"));
    ASSERT_TRUE(PlayerMotor::Instance->L39LahtiOperating);
    const L39LahtiControl* manned = L39LahtiUI::Instance->L39Lahti->GetComponent<L39LahtiControl>();
    ASSERT_TRUE(Tap(w, "L39LahtiFireButton"));
    ASSERT_NE(manned->L39Bullet.Get(), nullptr) << "the shell has left the muzzle";
    w.Seconds(1.6);
    ASSERT_TRUE(Tap(w, "CarryL39LahtiButton"));
    EXPECT_TRUE(w.Find("PzB39AT").ActiveSelf());
    ASSERT_TRUE(Tap(w, "DropL39LahtiButton"));
    EXPECT_FALSE(PlayerMotor::Instance->L39LahtiCarried);

    // The crate fills the reloadable launcher he has not yet got and offers it in the tool menu.
    const Vector3 crate = w.Find("StartRocketCrate").GetTransform().Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, crate, [] { return PlayerTools::Instance->PanzerschreckAmmo == 3; }));
    EXPECT_TRUE(w.Find("PanzerschreckRPzB54Button").ActiveSelf());

    // The hammer, then the torch, from the tool menu; lit, looking a little down at the tank's side.
    ToolMenu(w, "HammerButton");
    ToolMenu(w, "WeldingToolButton");
    ASSERT_TRUE(w.Find("WeldTorchUI").ActiveInHierarchy());
    Object& tank = w.Find("PassiveT26");
    const Vector3 side = tank.GetTransform().Position() + 2.f * tank.GetTransform().Right();
    // Round the tank's nose from the crate, then along its right side.
    const Vector3 nose = side + 0.5f * tank.GetTransform().Right() + 5.f * tank.GetTransform().Forward();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, nose, [&] { return walk_to::Level(walk_to::PlayerAt(), nose) < 1.f; }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, side, [&] { return walk_to::Level(walk_to::PlayerAt(), side) < 0.8f; }));
    ASSERT_NO_FATAL_FAILURE(Face(w, tank.GetTransform().Position()));
    w.HoldStick(ui::Center(w.Find("RightStick")), {0, -30}, 0.3, 2);
    ASSERT_TRUE(Tap(w, "WeldToolUseButton"));
    w.Seconds(2.05);
    EXPECT_TRUE(Says("Cannot repair")) << "the tank is whole";
    EXPECT_FLOAT_EQ(tank.GetComponent<TankControl>()->HP, 100.f);
}
