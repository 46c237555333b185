// The player's horse: mounting and dismounting, the horse the start-up brings for army branch 2.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/StartManager.h"
#include "frame/game_main.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"
#include "vehicles/HorseManager.h"

namespace {

// Compares axis by axis within 0.001, since poses that pass through a parent's rotation or a sine
// pick up float error. A failure is reported at the line in here, not at the caller's.
void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST(Horses, MountingSeatsThePlayerOnTheActiveHorseAndDismountingSetsHimDownOnItsLeft) {
    auto w = TestWorld::Load("tests/scenes/services/horses.json");
    HorseManager& hm = *HorseManager::Instance;
    PlayerMotor& player = *PlayerMotor::Instance;
    Object& horse = w.Find("Horse");
    const HorseControl& mount = *horse.GetComponent<HorseControl>();
    Rigidbody& horseBody = *horse.GetComponent<Rigidbody>();
    Transform& body = player.GetTransform();

    // Has to come before Activehorse is set below: this call covers the case of no horse to mount.
    hm.MountHorse();
    EXPECT_EQ(body.Parent(), nullptr) << "no active horse: nothing happens";
    EXPECT_FALSE(player.Mounted);

    hm.Activehorse = &horse;
    hm.MountHorse();
    EXPECT_EQ(body.Parent(), &horse);
    // Local values, so they are the seat relative to the horse: 1 m above its origin, pitched 6
    // degrees.
    ExpectNear(body.LocalPosition(), {0, 1, 0});
    ExpectNear(body.LocalEulerAngles(), {6, 0, 0});
    EXPECT_TRUE(player.PlayerRigidbody->IsKinematic);
    EXPECT_TRUE(player.Mounted);
    EXPECT_TRUE(mount.PlayerIsRiding);
    EXPECT_TRUE(mount.Mounted);
    EXPECT_FLOAT_EQ(horseBody.Drag, 0.3f);

    // He rides along.
    horse.GetTransform().SetPosition({10, 0, 2});
    // The rider's own transform is never written here, so (10, 1, 2) can only come from the
    // parenting: the horse's (10, 0, 2) plus the seat's 1 m, which turning about the vertical
    // leaves unchanged.
    w.Frames(3);
    ExpectNear(body.Position(), {10, 1, 2});

    hm.DismountHorse();
    EXPECT_EQ(body.Parent(), nullptr);
    ExpectNear(body.Position(), {10, 1, 3});      // the horse faces +x, so its left is +z
    // Only the horse's heading of 90 degrees is kept; the seat's 6 degree pitch must be gone.
    ExpectNear(body.EulerAngles(), {0, 90, 0});
    EXPECT_FALSE(player.PlayerRigidbody->IsKinematic);
    EXPECT_FALSE(player.Mounted);
    EXPECT_FALSE(mount.PlayerIsRiding);
    EXPECT_FALSE(mount.Mounted);
    EXPECT_FLOAT_EQ(horseBody.Drag, 0.25f);
}

TEST(Horses, ThePlayersHorseStandsThreeMetresAheadOfHimFacingHisWay) {
    auto w = TestWorld::Load("tests/scenes/services/horses.json");
    HorseManager& hm = *HorseManager::Instance;
    hm.SpawnPlayerHorse();
    ASSERT_TRUE(hm.Horse);
    EXPECT_EQ(hm.CavalryHorse, hm.Horse);
    // A heading of a points along (sin a, 0, cos a), so 3 m at 30 degrees gives x = 1.5 and z =
    // 2.598.
    const float a = glm::radians(30.f);
    ExpectNear(hm.Horse->GetTransform().Position(), {3 * std::sin(a), 1, 3 * std::cos(a)});
    ExpectNear(hm.Horse->GetTransform().EulerAngles(), {0, 30, 0});
    ASSERT_NE(hm.Horse->GetComponent<HorseControl>(), nullptr);
}

TEST(ArmyBranchStartUp, BranchesOneToFiveGetTheRifleMenuAndBranchTwoAHorse) {
    struct Case {
        int Branch;
        bool RifleMenu;
        bool Horse;
    };
    // Branches 0 and 6 lie just outside the range on either side, and only 2 expects a horse.
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}, Case{3, true, false},
                          Case{4, true, false}, Case{5, true, false}, Case{6, false, false}}) {
        SCOPED_TRACE(c.Branch);
        TestWorld w = EnterGameMain([&](GameManager& gm) { gm.ArmyBranchType = c.Branch; });
        ASSERT_NE(HorseManager::Instance, nullptr);
        EXPECT_EQ(static_cast<bool>(HorseManager::Instance->Horse), c.Horse);
        // Counted before SetArmyBranch is run again below, so the number is what the start-up
        // alone produced.
        EXPECT_EQ(w.Count("HorseT1"), c.Horse ? 1 : 0);

        // The button's state before the step is the HUD's; run the step again from a locked button.
        ASSERT_NE(GameMainUI::Instance, nullptr);
        Button& rifleMenu = *GameMainUI::Instance->MusketRifleMenuButton;
        // Starting from false, a true afterwards can only come from the step itself, and for
        // branches 0 and 6 it shows that the step leaves the button locked.
        rifleMenu.Interactable = false;
        StartManager::Instance->SetArmyBranch();
        EXPECT_EQ(rifleMenu.Interactable, c.RifleMenu);
    }
}

} // namespace
