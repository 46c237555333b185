// The boot camp's ranges in GameMain, walked to and fired on as a player does: the range's panel
// and marker come up while he stands in it, his hits are counted wherever he fires from, and the
// count outlives his leaving.
#include <gtest/gtest.h>

#include <string>

#include "artillery/CannonControl.h"
#include "camp/BootCampManager.h"
#include "frame/field_gun.h"
#include "frame/game_main.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

void WalkInto(TestWorld& w, const Vector3& spot) {
    WalkTo(w, spot, [&] { return walk_to::Level(walk_to::PlayerAt(), spot) < 2.f; });
}

} // namespace

TEST(BootCamp, TheShootingRangeShowsHisHitsWhileHeStandsThereAndKeepsThemWhenHeLeaves) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 1; });   // an infantryman
    w.Seconds(1);
    EXPECT_FALSE(w.Find("BootCampUSA").ActiveSelf()) << "the sides' camps are hidden at start";
    EXPECT_FALSE(w.Find("BootCampCSA").ActiveSelf());
    EXPECT_FALSE(Shown(w, "ShootingRangeMarker"));
    ASSERT_NO_FATAL_FAILURE(WalkInto(w, {-135.f, 2.f, -165.f}));
    w.Frames(2);
    EXPECT_TRUE(Shown(w, "ShootingRangeUI"));
    EXPECT_TRUE(Shown(w, "ShootingRangeMarker"));
    w.Seconds(0.3);
    EXPECT_EQ(TextOf(w, "TargetsHit"), "Targets Hit: 0/ 4");

    BootCampManager& camp = *BootCampManager::Instance;
    ASSERT_NO_FATAL_FAILURE(Face(w, {-137.f, 3.f, -135.f}, 1.f));   // aimed at the second board
    ui::Click(w.Find("ToolButton"));                     // his rifle from the tool menu
    ui::Click(w.Find("MusketRifleMenuButton"));
    w.Frames(2);
    for (int shot = 0; shot < 40 && camp.ShootingRangeTargetsHit < 5; ++shot) {
        Object& fire = w.Find("MusketFireButton");      // raised on the press, fired on the release
        ui::Press(fire);
        w.Seconds(0.5);
        ui::Release(fire);
        w.Seconds(1.5);
    }
    ASSERT_GE(camp.ShootingRangeTargetsHit, 5);
    w.Seconds(0.3);
    const std::string counted = "Targets Hit: " + std::to_string(camp.ShootingRangeTargetsHit) + "/ 4";
    EXPECT_EQ(TextOf(w, "TargetsHit"), counted) << "the count goes past four";

    ASSERT_NO_FATAL_FAILURE(WalkInto(w, {-135.f, 2.f, -180.f}));
    w.Frames(2);
    EXPECT_FALSE(Shown(w, "ShootingRangeUI"));
    EXPECT_FALSE(Shown(w, "ShootingRangeMarker"));
    ASSERT_NO_FATAL_FAILURE(WalkInto(w, {-135.f, 2.f, -165.f}));
    w.Seconds(0.3);
    EXPECT_EQ(TextOf(w, "TargetsHit"), counted);
}

TEST(BootCamp, TheArtilleryRangeRoundTheFieldGunCountsHisShells) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 1; });
    w.Seconds(1);
    EXPECT_FALSE(Shown(w, "ArtilleryRangeMarker"));
    CannonControl& gun = ManTheFieldGun(w);
    ASSERT_FALSE(HasFatalFailure());
    w.Frames(2);
    EXPECT_TRUE(Shown(w, "ArtilleryRangeUI"));
    EXPECT_TRUE(Shown(w, "ArtilleryRangeMarker"));
    w.Seconds(0.3);
    EXPECT_EQ(TextOf(w, "ArtilleryTargetsHit"), "Targets Hit: 0/ 4");
    // South over the boards, the barrel 2 degrees down.
    ASSERT_NO_FATAL_FAILURE(Lay(w, gun, 180.f, -200.f, 0.1));
    BootCampManager& camp = *BootCampManager::Instance;
    for (int shot = 0; shot < 3; ++shot) {
        CannonProjectile* shell = Fire(w, gun);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(camp.ArtilleryRangeTargetsHit, shot + 1);
    }
    EXPECT_EQ(camp.ShootingRangeTargetsHit, 0) << "shells count on the artillery range only";
    w.Seconds(0.3);
    EXPECT_EQ(TextOf(w, "ArtilleryTargetsHit"), "Targets Hit: 3/ 4");
}
