// The player's sheet: his hit points at scene start, the wound and the knock-out that pulls him out
// of what he operates, the revival roll, and the hospital that brings him back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"

namespace {

// The battle entered as the menus enter it: the kept game state first, the menu's choices on it,
// then the battle scene.
TestWorld EnterBattle(const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = TestWorld::Empty();
    // Both loads sit inside the try, so bad scene data counts as a failure of the calling test and
    // the world is still returned.
    try {
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/player/stats_boot.json"));
        // The choices must fall between the two loads: the kept state exists only after the first,
        // and the second is where health at scene start is worked out from them. Without a choose
        // function the boot scene's values stand.
        if (choose) choose(*GameManager::Instance);
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/player/stats_battle.json"));
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering the battle failed: " << e.what();
    }
    return w;
}

std::string Line1(TestWorld& w) { return w.Find("QuickTextDisplay").GetComponent<Text>()->Value; }
std::string HealthText(TestWorld& w) { return w.Find("HealthText").GetComponent<Text>()->Value; }

void Hit(int health) {
    // The number is the health left, not the damage. Writing it changes nothing on screen by
    // itself; HealthUpdate reacts to it, so the order matters.
    PlayerStats::Instance->Health = health;
    PlayerStats::Instance->HealthUpdate();
}

void SoldiersNear(TestWorld& w, int count) {
    // Bare objects with no SoldierMotor, so they count as men near him but not as doctors. They
    // are added to whatever the list already holds.
    for (int i = 0; i < count; ++i) SoldierManager::Instance->SoldiersNear.emplace_back(&w->CreateObject("Soldier"));
}

TEST(PlayerSheet, HealthAtSceneStartFollowsArmyBranchAndDifficulty) {
    // The two bonuses add up: branch 1 on difficulty 0 gives 100 + 25 + 50 = 175, while branch 2
    // on the same difficulty gives 100 + 50 = 150.
    struct Case {
        int Branch, Mode, Expected;
    };
    // The scene gives 100; the infantry gets 125, and the easy difficulty 50 on top of anything.
    for (const Case c : {Case{1, 1, 125}, Case{1, 0, 175}, Case{2, 0, 150}, Case{3, 1, 100}, Case{5, 3, 100},
                         Case{0, 0, 150}}) {
        SCOPED_TRACE("branch " + std::to_string(c.Branch) + ", difficulty " + std::to_string(c.Mode));
        TestWorld w = EnterBattle([&](GameManager& gm) {
            gm.ArmyBranchType = c.Branch;
            gm.Mode = c.Mode;
        });
        EXPECT_EQ(PlayerStats::Instance->Health, c.Expected);
    }
}

TEST(PlayerSheet, AWoundShowsTheBandTheMessageAndASplatterThatFades) {
    // 76 and 75 pin the top band's border from both sides; 50, 25 and 1 each stand for one lower
    // band.
    struct Case {
        int Health;
        const char* Band;
    };
    TestWorld w = EnterBattle();
    for (const Case c : {Case{76, "Healthy"}, Case{75, "Lightly Injured"}, Case{50, "Wounded"},
                         Case{25, "Badly Wounded"}, Case{1, "Critically Wounded"}}) {
        SCOPED_TRACE(c.Health);
        Hit(c.Health);
        EXPECT_EQ(HealthText(w), c.Band);
        EXPECT_TRUE(w.Find("RedDmgSplatter").ActiveSelf());
        // Waiting until the splatter is gone also readies the next pass: there it can be visible
        // only because the new hit showed it.
        w.Seconds(0.6);
        EXPECT_FALSE(w.Find("RedDmgSplatter").ActiveSelf());
    }
    w.Seconds(3);
    // Health rises here from 1 to 40, yet it is announced as a wound: without HealthBoost a higher
    // number is not taken for healing.
    Hit(40);
    EXPECT_EQ(Line1(w), "You are wounded!");
}

TEST(PlayerSheet, HealingAndFrostAreNoBleedingWound) {
    TestWorld w = EnterBattle();
    PlayerStats& stats = *PlayerStats::Instance;
    // The flag has to be set before the update, which reads it and clears it. Left set, it would
    // make the next real wound pass for healing.
    stats.HealthBoost = true;
    Hit(100);
    EXPECT_FALSE(stats.HealthBoost) << "the healer's flag is used up";
    EXPECT_FALSE(w.Find("QuickTextDisplayUI").ActiveSelf());
    EXPECT_FALSE(w.Find("RedDmgSplatter").ActiveSelf());

    // Frost differs from healing: the message comes, only the splatter stays away. This step also
    // relies on HealthBoost having been cleared above.
    stats.FrostDmg = true;
    Hit(80);
    EXPECT_EQ(Line1(w), "You are wounded!");
    EXPECT_FALSE(w.Find("RedDmgSplatter").ActiveSelf());
}

TEST(PlayerSheet, OtherLanguagesGetTheSplatterAndTheFadeWithoutWords) {
    TestWorld w = EnterBattle([](GameManager& gm) { gm.Language = 3; });
    Hit(50);
    EXPECT_TRUE(w.Find("RedDmgSplatter").ActiveSelf());
    Hit(0);
    EXPECT_TRUE(w.Find("FadeToBlack").ActiveSelf());
    // Checked once at the end for both hits, since no time runs between the wound and the
    // knock-out.
    EXPECT_FALSE(w.Find("QuickTextDisplayUI").ActiveSelf());
}

TEST(PlayerSheet, AKnockOutAtAGunPullsHimOffItAndLetsTheBodyGo) {
    TestWorld w = EnterBattle();
    w.Seconds(0.5);
    Object& player = w.Find("Player");
    PlayerMotor& motor = *PlayerMotor::Instance;
    // These three lines stand in for manning the gun: the parent, the flag and the kinematic body.
    // The knock-out has to undo each of them, and each is checked below.
    player.GetTransform().SetParent(&w.Find("FieldGun"));
    motor.UsingCannon = true;
    motor.PlayerRigidbody->IsKinematic = true;

    Hit(0);
    PlayerStats& stats = *PlayerStats::Instance;
    EXPECT_TRUE(stats.PlayerIsDead);
    EXPECT_FALSE(motor.UsingCannon);
    EXPECT_EQ(player.GetTransform().Parent(), nullptr);
    // With rotation no longer frozen the body can topple, and a body left kinematic would not
    // answer to forces at all. The hospital later puts the constraints and the drag back.
    EXPECT_EQ(motor.PlayerRigidbody->Constraints, Freeze::None);
    EXPECT_FLOAT_EQ(motor.PlayerRigidbody->Drag, 10.f);
    EXPECT_FALSE(motor.PlayerRigidbody->IsKinematic);
    EXPECT_EQ(Line1(w), "You are unconscious!");
    EXPECT_TRUE(w.Find("FadeToBlack").ActiveSelf());
    EXPECT_EQ(HealthText(w), "Unconscious");
}

TEST(PlayerSheet, ASecondKnockOutWhileDownChangesNothingButTheDisplay) {
    TestWorld w = EnterBattle();
    Hit(0);
    w.Seconds(2);
    // Used as a marker: the exits of a knock-out would clear this flag, so finding it still set
    // shows the second hit skipped them.
    PlayerMotor::Instance->MovingCannon = true;
    Hit(-30);
    EXPECT_TRUE(PlayerMotor::Instance->MovingCannon) << "no second pass through the exits";
    EXPECT_FALSE(w.Find("MoveCannonButton").ActiveSelf());
    // The hospital comes about 5 s after a knock-out. Ten more seconds cover that delay counted
    // from either hit, so a second stay would show as 2 deaths.
    w.Seconds(10);
    EXPECT_EQ(PlayerStats::Instance->Deaths, 1) << "one stay in hospital";
}

TEST(PlayerSheet, NobodyNearMeansNoRevivalAndTheHospitalOfHisRegion) {
    TestWorld w = EnterBattle([](GameManager& gm) { gm.UnionFaction = true; });
    PlayerStats& stats = *PlayerStats::Instance;
    // Set to true first, so that the false expected below must have been written by the knock-out
    // rather than left from the start.
    stats.PlayerRevive = true;
    stats.KillStreak = 7;
    Hit(0);
    EXPECT_FALSE(stats.PlayerRevive);
    Rigidbody& body = *PlayerMotor::Instance->PlayerRigidbody;
    // Turned to 90 degrees and tilted by 80, so the checks for upright and north below cannot pass
    // unless the hospital resets the rotation.
    body.Teleport(body.Position(), Math::Euler({0.f, 90.f, 80.f}));          // he fell on his side

    // The two waits bracket the return: still down at 4.9 s, up again by 5.1 s.
    w.Seconds(4.9);
    EXPECT_TRUE(stats.PlayerIsDead);
    w.Seconds(0.2);
    EXPECT_FALSE(stats.PlayerIsDead);
    EXPECT_EQ(stats.Health, 60);
    EXPECT_TRUE(stats.HealthRecovering);
    EXPECT_EQ(stats.Deaths, 1);
    EXPECT_EQ(GameManager::Instance->TopKillStreak, 7);
    EXPECT_EQ(Line1(w), "Saving...");
    EXPECT_EQ(w.Find("QuickHeadlineTextDisplay").GetComponent<Text>()->Value, "You survived!");
    const Transform& at = w.Find("Player").GetTransform();
    EXPECT_NEAR(at.Position().x, -30.f, 0.5f) << "region 0's respawn point";
    EXPECT_NEAR(at.Position().z, 40.f, 0.5f);
    EXPECT_NEAR(at.Up().y, 1.f, 1e-3f) << "stood upright";
    EXPECT_NEAR(Math::EulerAngles(at.Rotation()).y, 0.f, 0.5f) << "facing north";
    // These undo the knock-out, which had left the constraints at None and the drag at 10.
    EXPECT_EQ(body.Constraints, Freeze::Rotation);
    EXPECT_FLOAT_EQ(body.Drag, 1.f);
    EXPECT_FLOAT_EQ(body.AngularDrag, 0.5f);
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1) << "the hospital saves the campaign";

    // An artilleryman on normal difficulty heals at 30, 60, 90 and 120 s, and then he has recovered.
    w.Seconds(30);
    // Each step adds 10: 60 + 10 = 70 after the first, 60 + 4 * 10 = 100 after the fourth. The
    // clock already stands slightly past his return, which keeps the checks just behind each step.
    EXPECT_EQ(stats.Health, 70);
    w.Seconds(90);
    EXPECT_EQ(stats.Health, 100);
    EXPECT_FALSE(stats.HealthRecovering);
    EXPECT_EQ(HealthText(w), "Healthy");
}

TEST(PlayerSheet, EachSoldierNearRollsOneFifthChanceOfRevival) {
    TestWorld w = EnterBattle();
    SoldiersNear(w, 3);
    PlayerStats& stats = *PlayerStats::Instance;

    // One draw per soldier, revived when any exceeds 0.8.
    Random::Seed(11);
    bool expected = false;
    // The draw stands left of the || so that it happens on every pass. The other way round, a
    // success would skip the remaining draws and the value kept in next would be the wrong one.
    for (int i = 0; i < 3; ++i) expected = Random::Value() > 0.8f || expected;
    // The seed's fourth value. After reseeding, the knock-out must use exactly three for the same
    // value to come next.
    const float next = Random::Value();
    Random::Seed(11);
    Hit(0);
    EXPECT_EQ(stats.PlayerRevive, expected);
    EXPECT_EQ(Random::Value(), next) << "three soldiers, three draws";

    int revived = 0;
    const int trials = 2000;
    for (int i = 0; i < trials; ++i) {
        // A hit while he is down rolls nothing, so he is put back on his feet by hand. No time
        // runs in this loop, so the hospital never empties the list of soldiers.
        stats.PlayerIsDead = false;
        Hit(0);
        revived += stats.PlayerRevive ? 1 : 0;
    }
    // The chance that at least one of three succeeds is 1 - 0.512 = 0.488. Over 2000 trials the
    // standard deviation is about 0.011, so 0.04 leaves more than three of them either way.
    EXPECT_NEAR(static_cast<double>(revived) / trials, 1.0 - 0.8 * 0.8 * 0.8, 0.04);
}

TEST(PlayerSheet, ADoctorNearMakesRevivalCertain) {
    TestWorld w = EnterBattle();
    SoldiersNear(w, 2);
    Object& doctor = w->CreateObject("Doctor");
    doctor.AddComponent<SoldierMotor>()->Doctor = true;
    SoldierManager::Instance->SoldiersNear.emplace_back(&doctor);
    // Three ordinary soldiers would revive him with a chance of 0.488 each time, so twenty
    // successes in a row would be rarer than one in a million without the doctor.
    for (int seed = 0; seed < 20; ++seed) {     // whatever the draws say
        Random::Seed(seed);
        PlayerStats::Instance->PlayerIsDead = false;
        Hit(0);
        ASSERT_TRUE(PlayerStats::Instance->PlayerRevive) << "seed " << seed;
    }
}

TEST(PlayerSheet, ARevivedPlayerWakesWhereHeFell) {
    TestWorld w = EnterBattle([](GameManager& gm) { gm.UnionFaction = true; });
    SoldiersNear(w, 40);           // all but certain
    w.Seconds(0.5);
    // Copied by value before the hit, so it keeps the old place whatever happens to the player
    // afterwards.
    const Vector3 fell = w.Find("Player").GetTransform().Position();
    Hit(0);
    // The chance that all 40 fail is 0.8 to the 40th, about 0.00013. In that case the test stops
    // here, as the position checks would mean nothing.
    ASSERT_TRUE(PlayerStats::Instance->PlayerRevive);
    w.Seconds(5.1);
    EXPECT_FALSE(PlayerStats::Instance->PlayerIsDead);
    EXPECT_TRUE(SoldierManager::Instance->SoldiersNear.empty()) << "the hospital forgets who stood near";
    const Vector3 at = w.Find("Player").GetTransform().Position();
    EXPECT_NEAR(at.x, fell.x, 0.5f);
    EXPECT_NEAR(at.z, fell.z, 0.5f);
}

TEST(PlayerSheet, AtSeaTheRevivalKeepsItsLastResult) {
    TestWorld w = EnterBattle();
    SoldiersNear(w, 40);
    PlayerMotor::Instance->Sailing = true;
    // With 40 men near, a roll would almost surely turn this to true, so false afterwards means no
    // roll was made.
    PlayerStats::Instance->PlayerRevive = false;
    Hit(0);
    EXPECT_FALSE(PlayerStats::Instance->PlayerRevive);
}

} // namespace
