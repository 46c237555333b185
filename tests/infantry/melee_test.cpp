// Blows as a player strikes them, by the HUD's bayonet and butt buttons, and by a charging
// rifleman's bayonet; on the field of tests/scenes/infantry/citizen_field.json, the player looking
// along +z. The men struck stand still (kinematic), so each stroke meets them where they stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "infantry/HumanStats.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "player/PlayerStats.h"
#include "player/SaberToolControl.h"
#include "player/SkillManager.h"
#include "squad/CavalryMotor.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"
#include "vehicles/HorseManager.h"
#include "infantry/bullet_range.h"
#include "infantry/citizen_field.h"
#include "frame/ranks.h"
#include "platform/ui.h"

namespace {

std::vector<std::string> Messages(TestWorld& w) {
    std::vector<std::string> shown;
    for (const char* line : {"QuickTextDisplay", "QuickTextLine2Display"})
        if (Object& text = w.Find(line); text.ActiveInHierarchy()) shown.push_back(text.GetComponent<Text>()->Value);
    return shown;
}

bool Shows(TestWorld& w, const std::string& message) {
    const auto shown = Messages(w);
    return std::find(shown.begin(), shown.end(), message) != shown.end();
}

// A man of the template standing still where he is put, facing the player.
SoldierMotor& StandingMan(TestWorld& w, const char* templateName, Vector3 at) {
    SoldierMotor& man = PersonAt(w, templateName, at, {0, 180, 0});
    man.HumanRigidBody->IsKinematic = true;
    return man;
}

float Health(const SoldierMotor& man) { return man.GetComponent<HumanStats>()->Health; }

TEST(Blows, ASovietPlayersBayonetKillsAFinnishSoldierAndPaysASecondLater) {
    TestWorld w = EnterCitizenField();
    SoldierMotor& finn = StandingMan(w, "SoldierS", {0, 1, 1.5f});
    const int kills = PlayerStats::Instance->Kills, totalKills = GameManager::Instance->TotalKills;
    const float xp = SkillManager::Instance->Xp;
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    ui::Click(w.Find("BayonetButton"));
    w.Seconds(0.3);
    EXPECT_TRUE(finn.Dead);
    EXPECT_LE(Health(finn), 0.f);
    EXPECT_EQ(PlayerStats::Instance->Kills, kills + 1);
    EXPECT_EQ(GameManager::Instance->TotalKills, totalKills + 1);
    EXPECT_TRUE(Shows(w, "Enemy Killed!"));
    EXPECT_TRUE(finn.BloodSplatterParticles->ActiveSelf());
    EXPECT_FLOAT_EQ(SkillManager::Instance->Xp, xp);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(SkillManager::Instance->Xp, xp + 10.f);
    const char* skillLines[] = {"Rifle skill+", "Patriotism+", "Reputation+"};
    EXPECT_EQ(std::count_if(std::begin(skillLines), std::end(skillLines), [&](const char* m) { return Shows(w, m); }), 1);
}

// Two strokes of the butt: the first wounds (50 left), the second kills, and a second later the
// kill is paid, for an enemy as a gain, for a man of the player's own side as a loss.
TEST(Blows, TwoButtStrokesWoundThenKill) {
    struct Case {
        bool Soviet;
        float Xp;                              // gained a second after the kill
    };
    for (const Case& c : {Case{true, 10.f}, Case{false, 0.f}}) {
        SCOPED_TRACE(c.Soviet ? "Soviet player" : "Finnish player");
        TestWorld w = EnterCitizenField([&](GameManager& gm) { gm.UnionFaction = c.Soviet; });
        SoldierMotor& finn = StandingMan(w, "SoldierS", {0, 1, 1.1f});
        const float xp = SkillManager::Instance->Xp;
        const int kills = PlayerStats::Instance->Kills;
        TakeFromToolMenu(w, "MusketRifleMenuButton");
        ui::Click(w.Find("MusketMeleeButton"));
        w.Seconds(0.3);
        EXPECT_FLOAT_EQ(Health(finn), 50.f);
        EXPECT_TRUE(Shows(w, "Axis Soldier Wounded!"));
        w.Seconds(1);
        ui::Click(w.Find("MusketMeleeButton"));
        w.Seconds(0.3);
        EXPECT_TRUE(finn.Dead);
        EXPECT_TRUE(Shows(w, "Finnish Soldier Killed!"));
        EXPECT_EQ(PlayerStats::Instance->Kills, kills) << "the butt counts no kills";
        w.Seconds(1);
        EXPECT_FLOAT_EQ(SkillManager::Instance->Xp, xp + c.Xp);
    }
}

// The sabre takes 70 times the swing's striking force: at 1.5 one stroke kills from full health,
// at 0.5 three do. A swing by the HUD keeps the blade live a whole second, in which the man's
// contact pushes the player back and the blade may meet him twice (tests/player/saber_test.cpp
// swings by the button); to count one meeting per stroke the test switches the blade on itself
// for 0.2 s.
TEST(Blows, TheSabresBlowGrowsWithTheSwingsForce) {
    struct Case {
        float Force;
        int Strokes;
    };
    for (const Case& c : {Case{1.5f, 1}, Case{0.5f, 3}}) {
        SCOPED_TRACE(testing::Message() << "striking force " << c.Force);
        TestWorld w = EnterCitizenField();
        SoldierMotor& finn = StandingMan(w, "SoldierS", {0.3f, 1, 1.2f});
        // Drawn as an officer draws it: promoted to rank 2, the tool menu's officer weapons.
        Promote(2);
        ui::Click(w.Find("ToolButton"));
        ui::Click(w.Find("OfficerWeaponsButton"));
        Object& saber = w.Find("Saber");
        ASSERT_TRUE(saber.ActiveInHierarchy());
        saber.GetComponent<SaberToolControl>()->StrikingForce = c.Force;
        Object& blade = w.Find("SaberDmgCol");
        for (int stroke = 1; stroke <= c.Strokes; ++stroke) {
            EXPECT_FALSE(finn.Dead) << "before stroke " << stroke;
            // The blade by hand, not by the strike button: its 1 s window meets a man pushed back twice.
            blade.SetActive(true);
            w.Seconds(0.2);
            blade.SetActive(false);
            w.Seconds(0.2);
            if (stroke < c.Strokes) { EXPECT_NEAR(Health(finn), 100.f - 70.f * c.Force * stroke, 1e-3f); }
        }
        EXPECT_TRUE(finn.Dead);
        EXPECT_TRUE(Shows(w, "Axis Soldier Killed!"));
    }
}

// A charging rifleman's bayonet takes 40 from the player and charges on; a rider it kills at
// once, and the charge ends there.
TEST(Blows, AChargingRiflemansBayonetWoundsThePlayerAndKillsARider) {
    TestWorld w = EnterCitizenField();
    SoldierMotor& finn = PersonAt(w, "SoldierS", {0, 1, 3}, {0, 180, 0});
    SoldierAI& brain = *finn.FromSoldierAI;
    brain.TargetMain = &w.Find("Player");
    brain.BayonetCharge();
    finn.Opmode3();
    const int health = PlayerStats::Instance->Health;
    for (int frame = 0; frame < 60 && PlayerStats::Instance->Health == health; ++frame) w.Frames(1);
    EXPECT_EQ(PlayerStats::Instance->Health, health - 40);
    EXPECT_TRUE(finn.BayonetCharge) << "the charge goes on";

    Object& rider = w.PutIntoPlay("Rider", {20, 1, 20});
    SoldierMotor& sov = PersonAt(w, "SoldierN", {20, 1, 16.5f});
    SoldierAI& sovBrain = *sov.FromSoldierAI;
    sovBrain.TargetMain = &rider;
    sovBrain.BayonetCharge();
    sov.Opmode3();
    CavalryMotor& mount = *rider.GetComponent<CavalryMotor>();
    for (int frame = 0; frame < 90 && !mount.Dead; ++frame) w.Frames(1);
    EXPECT_TRUE(mount.Dead);
    EXPECT_FALSE(sov.BayonetCharge) << "the charge ends at the rider";
}

// The player's bayonet spares the horse he stands at (the one his proximity sensor made active);
// another takes 50.
TEST(Blows, ThePlayersBayonetSparesHisOwnHorse) {
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "his own horse" : "another horse");
        TestWorld w = EnterCitizenField();
        Object& horse = w.Spawn("HorseT1", {0, 1, 1.6f}, {0, 90, 0});
        horse.GetComponent<Rigidbody>()->IsKinematic = true;
        Object& his = own ? horse : w.Spawn("HorseT1", {30, 1, 30});
        w.Frames(1);
        HorseManager::Instance->Activehorse = &his;
        TakeFromToolMenu(w, "MusketRifleMenuButton");
        ui::Click(w.Find("BayonetButton"));
        w.Seconds(1);
        EXPECT_FLOAT_EQ(horse.GetComponent<HorseControl>()->Health, own ? 100.f : 50.f);
    }
}

} // namespace
