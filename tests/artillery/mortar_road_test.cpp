// From the menu into GameMain: he walks up to the east side of the Finnish mortar of the gun line west of
// his start place, takes it over by its panel's button, fires it and leaves it, all by the sticks and taps.
#include <gtest/gtest.h>

#include "artillery/ArtilleryManager.h"
#include "artillery/MortarControl.h"
#include "artillery/MortarProjectile.h"
#include "frame/game_main.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

TEST(MortarRoad, FromTheMenuHeWalksToTheMortarTakesItFiresAndLeaves) {
    TestWorld w = EnterGameMain([](GameManager& gm) {
        gm.UnionFaction = false;
        gm.ArmyBranchType = 1;
    });
    w.Seconds(1);
    Object& piece = w.Find("FinnishMortar");
    const Transform& at = piece.GetTransform();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, at.Position() + 2.5f * at.Right(), [&] { return Shown(w, "OperateMortarButton"); }));
    ui::Click(w.Find("OperateMortarButton"));
    MortarControl& mortar = *piece.GetComponent<MortarControl>();
    ASSERT_TRUE(mortar.PlayerOperating);
    ASSERT_TRUE(Shown(w, "FireMortarButton"));
    ui::Click(w.Find("FireMortarButton"));
    ASSERT_TRUE(mortar.MortarRound) << "the mortar fires";
    EXPECT_TRUE(mortar.MortarRound->GetComponent<MortarProjectile>()->ShotByPlayer);
    w.Seconds(1);
    EXPECT_NE(w.Find("MortarElevation").GetComponent<Text>()->Value, "Elevation: ") << "the panel reads the barrel";
    ui::Click(w.Find("MortarExitButton"));
    EXPECT_FALSE(mortar.PlayerOperating);
    EXPECT_TRUE(Shown(w, "OperateMortarButton")) << "he stands by it again";
}

} // namespace
