// The med kit as a player meets it: standing near it with his wounds, on the battle scene's own
// player and HUD (tests/scenes/player/field_kit.json), time passing.
#include <gtest/gtest.h>

#include <string>

#include "frame/QuickTextUI.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/MedKitControl.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/field_kit.h"
#include "support/TestWorld.h"

namespace {

constexpr double Check = 2.05;                 // seconds: one check of the kit has run

// Standing still the given distance east of the kit.
void FromKit(TestWorld& w, float metres) {
    // A kinematic body is not moved by gravity or contacts, so the distance stays exact. That
    // matters where 2.9 m and 3 m must give different results.
    PlayerMotor::Instance->PlayerRigidbody->IsKinematic = true;
    PlayerMotor::Player->GetTransform().SetPosition(w.Find("Kit").GetTransform().Position() + Vector3(metres, 0, 0));
    w.Frames(1);
}

// HealthUpdate makes the game react to the new value. Tests that need only the number, without
// that reaction, write Health directly.
void Hit(int health) {
    PlayerStats::Instance->Health = health;
    PlayerStats::Instance->HealthUpdate();
}

std::string Headline() { return QuickTextUI::Instance->QuickHeadlineTextDisplay->Value; }
std::string Line1() { return QuickTextUI::Instance->QuickTextDisplay->Value; }
std::string HealthText(TestWorld& w) { return w.Find("Health").GetComponent<Text>()->Value; }
MedKitControl& Kit(TestWorld& w) { return *w.Find("Kit").GetComponent<MedKitControl>(); }

} // namespace

// At 2.9 m he is just inside the kit's reach. The table of refusals further down has the man at
// exactly 3 m, who gets nothing.
TEST(MedKit, AWoundedManWithinThreeMetresIsHealedToAHundredWithoutAWoundShown) {
    TestWorld w = EnterFieldKit();
    FromKit(w, 2.9f);
    PlayerStats::Instance->Health = 40;
    // Health was set without HealthUpdate and the line is emptied here, so a wound message found
    // later could only have come from the healing.
    QuickTextUI::Instance->QuickTextDisplay->Value = "";
    w.Seconds(Check);
    EXPECT_EQ(PlayerStats::Instance->Health, 100);
    EXPECT_EQ(Headline(), "Health Regained");
    EXPECT_NE(Line1(), "You are wounded!");
    EXPECT_EQ(HealthText(w), "Healthy");
    EXPECT_TRUE(Kit(w).PlayerNear);
    EXPECT_TRUE(Kit(w).HealthCooldown);
}

TEST(MedKit, StandingOnHeIsHealedAgainOnlyAtTheFirstCheckAMinuteLater) {
    TestWorld w = EnterFieldKit();
    FromKit(w, 1.f);
    PlayerStats::Instance->Health = 40;
    w.Seconds(Check);
    ASSERT_EQ(PlayerStats::Instance->Health, 100);
    Hit(90);
    // The healing came within the first 2.05 s. At 58.05 s less than a minute has passed since
    // then, and at 62.15 s more than a minute has, with time for a check.
    w.Seconds(56);
    EXPECT_EQ(PlayerStats::Instance->Health, 90) << "the kit is resting";
    w.Seconds(4.1);
    EXPECT_EQ(PlayerStats::Instance->Health, 100);
}

TEST(MedKit, AHealthyManOrOneOutOfReachFlyingOrDrivingGetsNothing) {
    struct Case {
        const char* Name;
        int Health;
        float Metres;
        bool Flying, Driving;
    };
    // Each row has one reason for refusal. The first two men are in reach but not below 100, and
    // the one at 125 must not be cut down to 100. The other three are wounded but too far off,
    // flying or driving.
    const Case cases[] = {{"at 100", 100, 1, false, false}, {"at 125", 125, 1, false, false},
                          {"3 m away", 40, 3.f, false, false}, {"flying", 40, 1, true, false},
                          {"driving", 40, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterFieldKit();
        FromKit(w, c.Metres);
        PlayerMotor::Instance->Flying = c.Flying;
        PlayerMotor::Instance->DrivingTank = c.Driving;
        // No time passes between the flags, the health and the wait, so the next check sees them
        // together.
        PlayerStats::Instance->Health = c.Health;
        w.Seconds(Check);
        EXPECT_EQ(PlayerStats::Instance->Health, c.Health);
        EXPECT_FALSE(Kit(w).HealthCooldown) << "no cooldown started";
        EXPECT_NE(Headline(), "Health Regained");
    }
}

TEST(MedKit, AKnockedOutManIsLeftToTheHospital) {
    TestWorld w = EnterFieldKit();
    FromKit(w, 1.f);
    // This goes through HealthUpdate because a bare zero in Health would not mark him as dead,
    // which the next line requires at once.
    Hit(0);
    ASSERT_TRUE(PlayerStats::Instance->PlayerIsDead);
    w.Seconds(Check);
    EXPECT_EQ(PlayerStats::Instance->Health, 0);
    EXPECT_NE(Headline(), "Health Regained");
    EXPECT_NE(HealthText(w), "Healthy");
    EXPECT_FALSE(Kit(w).HealthCooldown);
}
