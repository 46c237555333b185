// The sabre swung by the HUD's officer panel, as a player of rank 2 swings it: the strike button
// charges the swing while held and strikes on release, the blade is live for a second after it,
// the parry lasts as long as its button is held and the charge order's gesture a second.
#include <gtest/gtest.h>

#include "frame/game_main.h"
#include "frame/ranks.h"
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/ui.h"
#include "player/PlayerTools.h"
#include "player/SaberToolControl.h"

namespace {

TestWorld SabreInHand() {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 1; });
    w.Seconds(1);
    Promote(2);
    ui::Click(w.Find("ToolButton"));
    ui::Click(w.Find("OfficerWeaponsButton"));
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 3);
    EXPECT_TRUE(w.Find("SaberStrikeButton").ActiveInHierarchy());
    return w;
}

bool Flag(const char* name) { return SaberToolControl::Instance->SaberAnimator->GetBool(name); }

bool Striking() { return Flag("AttackStrike") || Flag("AttackStrikeAlt"); }

TEST(Sabre, TheSwingStrikesAsHardAsItWasHeldAndTheBladeIsLiveASecondAfter) {
    struct Case {
        double Hold;                           // seconds between press and release
        float Low, High;                       // the striking force
    };
    for (const Case& c : {Case{0, 0.5f, 0.55f}, Case{0.4, 0.87f, 0.95f}, Case{1, 1.5f, 1.5f}, Case{3, 1.5f, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << "held " << c.Hold << " s");
        TestWorld w = SabreInHand();
        Object& strike = w.Find("SaberStrikeButton");
        Object& blade = w.Find("SaberDmgCol");
        ui::Press(strike);
        EXPECT_TRUE(Flag("AttackRaise") || Flag("AttackRaiseAlt"));
        EXPECT_FALSE(blade.ActiveSelf());
        w.Seconds(c.Hold);
        ui::Release(strike);
        const float force = SaberToolControl::Instance->StrikingForce;
        EXPECT_GT(force, c.Low - 1e-4f);
        EXPECT_LE(force, c.High + 1e-4f);
        EXPECT_FLOAT_EQ(SaberToolControl::Instance->SaberAnimator->GetFloat("AttackSpeed"), force);
        EXPECT_TRUE(Striking());
        EXPECT_FALSE(Flag("AttackRaise") || Flag("AttackRaiseAlt"));
        EXPECT_TRUE(blade.ActiveSelf());
        w.Seconds(0.6);
        EXPECT_FALSE(Striking());
        w.Seconds(0.3);
        EXPECT_TRUE(blade.ActiveSelf());
        w.Seconds(0.2);
        EXPECT_FALSE(blade.ActiveSelf());
        EXPECT_FLOAT_EQ(SaberToolControl::Instance->StrikingForce, force) << "the force stays until the next press";
    }
}

// A second strike inside the first one's window ends with that window.
TEST(Sabre, ASecondStrikeWithinTheSecondIsCutShortByTheFirstsWindow) {
    TestWorld w = SabreInHand();
    Object& strike = w.Find("SaberStrikeButton");
    Object& blade = w.Find("SaberDmgCol");
    ui::Click(strike);
    w.Seconds(0.5);
    ui::Click(strike);
    EXPECT_TRUE(blade.ActiveSelf());
    w.Seconds(0.6);
    EXPECT_FALSE(blade.ActiveSelf());
}

TEST(Sabre, TheParryLastsWhileHeldAndTheChargeOrdersGestureASecond) {
    TestWorld w = SabreInHand();
    Object& parry = w.Find("SaberParryButton");
    ui::Press(parry);
    w.Seconds(2);
    EXPECT_TRUE(Flag("Parry"));
    ui::Release(parry);
    EXPECT_FALSE(Flag("Parry"));

    ui::Click(w.Find("CommandChargeButton"));
    EXPECT_TRUE(Flag("CommandCharge"));
    w.Seconds(0.9);
    EXPECT_TRUE(Flag("CommandCharge"));
    w.Seconds(0.2);
    EXPECT_FALSE(Flag("CommandCharge"));
}

} // namespace
