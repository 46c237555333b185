// The player's return from a knock-out: the count, the save, the fade, the headlines in each
// language, the revival in place or the stay in hospital (off the ship, to his region's respawn
// point), the weightless first seconds and the four healing stages by difficulty and branch.
#include <gtest/gtest.h>

#include <string>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "infantry/SoldierMotor.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"

namespace {

// These tests knock the player out with Hit and then run the clock past the moments that matter.
// He returns 5 s after the hit, the second headline and the gravity come 3 s later, and the
// healing stages follow at 30 s steps from the return. The waits stop just before or just after
// those moments, so changing one delay shifts the checks that come after it. OnTheQuay gives the
// common start, with language and side chosen before anything happens to him.
constexpr const char* Scene = "tests/scenes/camp/hospital.json";
constexpr Vector3 OnQuay{2100.f, 0.05f, 0.f};

// The text counts only while the display is switched on, so a headline left over in a hidden
// display is not reported.
std::string Headline() {
    QuickTextUI& q = *QuickTextUI::Instance;
    return q.QuickHeadlineTextDisplayUI->ActiveSelf() ? q.QuickHeadlineTextDisplay->Value : "";
}

// Looked up afresh on each call, so it belongs to the world now loaded even when a test loads
// several in a loop.
Rigidbody& Body() { return *PlayerMotor::Player->GetComponent<Rigidbody>(); }
Vector3 PlayerAt() { return PlayerMotor::Player->GetTransform().Position(); }

// Also turns him to heading 0 and stands him upright, then runs one frame so the move is in effect
// before the next step.
void Place(TestWorld& w, Vector3 at) {
    Body().Teleport(at, Math::Euler({0.f, 0.f, 0.f}));
    w.Frames(1);
}

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

// HealthUpdate is called by hand so that the knock-out is handled at once, inside this call. The
// tests rely on that: they read PlayerRevive right after Hit, before any time has run.
void Hit(int health) {
    PlayerStats::Instance->Health = health;
    PlayerStats::Instance->HealthUpdate();
}

TestWorld OnTheQuay(int language = 1, bool soviet = true) {
    TestWorld w = TestWorld::Load(Scene);
    GameManager::Instance->Language = language;
    GameManager::Instance->UnionFaction = soviet;
    Place(w, OnQuay);
    w.Seconds(1.5);
    return w;
}

// Revived for certain: a doctor stands near.
void DoctorNear(TestWorld& w) {
    // Has to run before Hit, because revival is decided there. The doctor is entered in
    // SoldiersNear directly, so the test does not wait for him to be noticed.
    Object& doctor = w->CreateObject("Doctor");
    doctor.AddComponent<SoldierMotor>()->Doctor = true;
    SoldierManager::Instance->SoldiersNear.emplace_back(&doctor);
}

TEST(Hospital, TheReturnInEachLanguage) {
    struct Case {
        int Language;
        const char* Survived;
    };
    for (const Case c : {Case{0, "You survived!"}, Case{1, "You survived!"}, Case{2, "Ты выжил!"}, Case{3, ""},
                         Case{4, ""}, Case{5, ""}}) {
        SCOPED_TRACE("language " + std::to_string(c.Language));
        TestWorld w = OnTheQuay(c.Language);
        PlayerStats& stats = *PlayerStats::Instance;
        // A streak of 4 against a best of 2, so the raise to 4 can be told from a best that was
        // merely left alone.
        stats.KillStreak = 4;
        GameManager::Instance->TopKillStreak = 2;
        Hit(0);
        // 4.9 s and then 0.2 s stand on either side of the return at 5 s: still down at the first
        // check, up again at the second.
        w.Seconds(4.9);
        EXPECT_TRUE(stats.PlayerIsDead);
        EXPECT_TRUE(w.Find("FadeToBlack").ActiveSelf()) << "black while knocked out";
        w.Seconds(0.2);
        EXPECT_FALSE(stats.PlayerIsDead);
        EXPECT_EQ(stats.Deaths, 1);
        EXPECT_EQ(GameManager::Instance->TopKillStreak, 4) << "the best streak raised";
        EXPECT_EQ(stats.KillStreak, 4) << "the streak itself stands";
        EXPECT_EQ(stats.Health, 60);
        EXPECT_TRUE(stats.HealthRecovering);
        EXPECT_EQ(Headline(), c.Survived);
        EXPECT_TRUE(w.Find("FadeToBlack").ActiveSelf()) << "fading in";
        EXPECT_FALSE(w.Find("RedDmgSplatter").ActiveSelf());
        EXPECT_NEAR(PlayerMotor::Player->GetTransform().Up().y, 1.f, 1e-3f) << "stood up";
        EXPECT_FALSE(Body().UseGravity) << "weightless in hospital";
        // Now 8.1 s after the hit, just past the 3 s without gravity. The further 1.1 s reaches
        // 9.2 s, by when the fade has finished.
        w.Seconds(3);
        EXPECT_TRUE(Body().UseGravity) << "gravity back whatever the language";
        w.Seconds(1.1);
        EXPECT_FALSE(w.Find("FadeToBlack").ActiveSelf()) << "the fade put away";
    }
}

TEST(Hospital, RevivedByADoctorOnLandHeStaysAndIsPatchedUp) {
    TestWorld w = OnTheQuay();
    // Cleared first, so that the 1 read after the return must come from this return's save.
    Prefs::SetInt("GameSavedUSA", 0);
    DoctorNear(w);
    const Vector3 fell = PlayerAt();
    Hit(0);
    ASSERT_TRUE(PlayerStats::Instance->PlayerRevive);
    w.Seconds(5.1);
    EXPECT_NEAR(PlayerAt().x, fell.x, 0.5f) << "patched up where he lay";
    EXPECT_NEAR(PlayerAt().z, fell.z, 0.5f);
    // Checked 0.1 s after the return: a revived man has his weight at once, unlike one taken to
    // hospital.
    EXPECT_TRUE(Body().UseGravity);
    EXPECT_TRUE(SoldierManager::Instance->SoldiersNear.empty());
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1) << "the game is saved";
    // 5.1 + 2.8 = 7.9 s, just short of the change of headline at 8 s. The 0.3 s that follows goes
    // past it.
    w.Seconds(2.8);
    EXPECT_EQ(Headline(), "You survived!");
    w.Seconds(0.3);
    EXPECT_EQ(Headline(), "...You were patched up by your men.");
}

TEST(Hospital, FinnishSideNotRevivedStaysWeightlessUntilDischarged) {
    TestWorld w = OnTheQuay(1, false);
    const Vector3 fell = PlayerAt();
    Hit(0);
    ASSERT_FALSE(PlayerStats::Instance->PlayerRevive);
    // Same clock as the revived case, but gravity is still off at 5.1 s and at 7.9 s, and comes
    // back with the discharge headline by 8.2 s.
    w.Seconds(5.1);
    EXPECT_NEAR(PlayerAt().x, fell.x, 0.5f) << "the Finnish side is not moved";
    EXPECT_NEAR(PlayerAt().z, fell.z, 0.5f);
    EXPECT_FALSE(Body().UseGravity);
    w.Seconds(2.8);
    EXPECT_FALSE(Body().UseGravity);
    w.Seconds(0.3);
    EXPECT_EQ(Headline(), "...You're discharged from the hospital.");
    EXPECT_TRUE(Body().UseGravity);
}

// At the helm no revival is rolled, so a yes left from an earlier knock-out must not keep him
// aboard; from a deck he is let off the ship too, so that another one offers boarding.
TEST(Hospital, CarriedOffAShipInRegionTwoToItsRespawnPoint) {
    for (const bool helm : {true, false}) {
        SCOPED_TRACE(helm ? "at the helm, an old revival standing" : "on deck");
        TestWorld w = OnTheQuay();
        IroncladControl& boat = *w.Find("FlatboatWest").GetComponent<IroncladControl>();
        // Puts him beside the west flatboat. The 1.2 s wait gives the boarding offer time to come
        // up before its button is tapped.
        Place(w, {2070.f, 0.f, 6.f});
        w.Seconds(1.2);
        Tap(w, "BoardShipButton");
        ASSERT_TRUE(IroncladManager::Instance->PlayerOnShip);
        if (helm) {
            Place(w, boat.OperateShipPosition->GetTransform().Position());
            w.Seconds(1.2);
            Tap(w, "OperateShipButton");
            ASSERT_TRUE(PlayerMotor::Instance->Sailing);
            // Stands in for the answer left by an earlier knock-out. Hit must leave it as it is,
            // and the return must still take him ashore in spite of it.
            PlayerStats::Instance->PlayerRevive = true;
        }
        ASSERT_EQ(PlayerMotor::Instance->Region, 2);
        Hit(0);
        if (helm) {
            EXPECT_TRUE(PlayerStats::Instance->PlayerRevive) << "no roll at the helm";
        }
        w.Seconds(5.1);
        IroncladManager& ships = *IroncladManager::Instance;
        // The ship's own flags and the manager's are separate, so both sides are checked. One left
        // set, or a parent still on his transform, would keep him tied to a ship he is no longer
        // on.
        EXPECT_FALSE(PlayerMotor::Instance->Sailing);
        EXPECT_FALSE(boat.PlayerSailing);
        EXPECT_FALSE(boat.PlayerOnShip);
        EXPECT_FALSE(ships.PlayerOnShip);
        EXPECT_FALSE(ships.ActiveIronclad);
        EXPECT_TRUE(ships.ShipsNear.empty());
        EXPECT_TRUE(ships.ShipsFollowing.empty());
        EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), nullptr);
        EXPECT_NEAR(PlayerAt().x, 2120.f, 0.5f) << "at PortoAzurriRespawnPos";
        EXPECT_NEAR(PlayerAt().z, -30.f, 0.5f);

        // Brings the clock to 9.1 s, past the weightless seconds, before he is moved beside a ship
        // lying 30 m along from the first boarding place.
        w.Seconds(4);
        Place(w, {2100.f, 0.05f, 6.f});
        w.Seconds(1.2);
        EXPECT_TRUE(w.Find("BoardShipButton").ActiveInHierarchy()) << "another ship offers boarding";
    }
}

TEST(Hospital, HealingStagesByDifficultyAndBranch) {
    struct Case {
        int Mode, Branch;
        // Health after each of the four stages, starting from 60.
        int After[4];
    };
    // Difficulty 1 heals 20 a stage and stops at 120, so 60 goes 80, 100, 120 and the fourth stage
    // adds nothing. Difficulty 0 heals 30 a stage up to 150. Difficulties 2 and 3 heal 10 a stage
    // and end at 100. The branch varies between the rows with the same steps.
    for (const Case& c : {Case{1, 1, {80, 100, 120, 120}}, Case{0, 1, {90, 120, 150, 150}},
                          Case{0, 3, {90, 120, 150, 150}}, Case{2, 3, {70, 80, 90, 100}},
                          Case{3, 2, {70, 80, 90, 100}}}) {
        SCOPED_TRACE("difficulty " + std::to_string(c.Mode) + ", branch " + std::to_string(c.Branch));
        TestWorld w = OnTheQuay();
        GameManager::Instance->Mode = c.Mode;
        GameManager::Instance->ArmyBranchType = c.Branch;
        PlayerStats& stats = *PlayerStats::Instance;
        Hit(0);
        w.Seconds(5.1);
        ASSERT_EQ(stats.Health, 60);
        for (int stage = 0; stage < 4; ++stage) {
            // The count starts at 5.1 s, so each check falls 0.1 s after its stage, at 35.1, 65.1,
            // 95.1 and 125.1 s.
            w.Seconds(30);
            EXPECT_EQ(stats.Health, c.After[stage]) << "stage " << stage + 1;
        }
        EXPECT_FALSE(stats.HealthRecovering);
    }
}

TEST(Hospital, AKnockOutDuringRecoveryRestartsItFromSixty) {
    TestWorld w = OnTheQuay();
    PlayerStats& stats = *PlayerStats::Instance;
    Hit(0);
    w.Seconds(5.1);
    w.Seconds(65);                 // two stages in: 100
    ASSERT_EQ(stats.Health, 100);
    // This hit lands at 70.1 s, when the first return still has stages due at 95 and 125 s. The
    // second return comes at 75.1 s and sets its own at about 105, 135, 165 and 195 s. The waits
    // below stop at 100.2, 105.2, 135.2 and 195.2 s, so an old stage still running would show as
    // health above 60 at the first stop or recovery ended too early at the third.
    Hit(0);
    w.Seconds(5.1);                // the return 70 s after the first
    EXPECT_EQ(stats.Health, 60);
    EXPECT_EQ(stats.Deaths, 2);
    w.Seconds(25);                 // past the first return's third stage
    EXPECT_EQ(stats.Health, 60);
    w.Seconds(5);
    EXPECT_EQ(stats.Health, 80) << "the new first stage";
    w.Seconds(30);                 // past the first return's fourth stage and its end
    EXPECT_EQ(stats.Health, 100);
    EXPECT_TRUE(stats.HealthRecovering) << "the first return's end cancelled";
    w.Seconds(60);
    EXPECT_EQ(stats.Health, 120);
    EXPECT_FALSE(stats.HealthRecovering);
}

} // namespace
