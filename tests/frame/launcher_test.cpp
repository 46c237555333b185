// The launchers as a player works them: the single-shot rocket taken from the tool menu and fired,
// put away 0.8 s after its launch with its button back after the side's cooldown; the rocket crate
// that fills the reloadable launcher and puts its button in the menu, whose last rocket takes the
// launcher away; and the missile, which leaves only on a lock.
//
// The reloadable launcher's fire button with no rocket left (its panel is gone by then) is run
// through its own wiring, as the HUD's button walk runs it.
#include <gtest/gtest.h>

#include <set>

#include "air/AirplaneControl.h"
#include "air/GuidedMissileControl.h"
#include "air/SA7Control.h"
#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "frame/game_main.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"

namespace {

TestWorld Battle(bool soviet) {
    TestWorld w = EnterGameMain([&](GameManager& gm) {
        gm.ArmyBranchType = 1;
        gm.UnionFaction = soviet;
    });
    w.Seconds(1);
    return w;
}

void Tap(TestWorld& w, const char* button) {
    w.Find(button).GetComponent<Button>()->OnClick.Call();
    w.Frames(1);
}

void TapOn(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

// He takes it from the tool menu, fires, and the rocket flies off ahead of him; the launcher goes
// back with a fresh rocket, and the button waits out his side's cooldown.
TEST(Launchers, TheSingleShotRocketIsTakenFromTheToolMenuFiredAndItsButtonReturnsAfterTheSidesCooldown) {
    for (const auto& [soviet, cooldown] : {std::pair{true, 15.0}, std::pair{false, 10.0}}) {
        SCOPED_TRACE(soviet ? "Soviet" : "Finnish");
        TestWorld w = Battle(soviet);
        PlayerTools& tools = *PlayerTools::Instance;
        TapOn(w, "ToolButton");
        ASSERT_TRUE(Shown(w, "PanzerfaustButton")) << "the tool menu offers it from the start";
        TapOn(w, "PanzerfaustButton");
        EXPECT_EQ(tools.ActiveTool, 88);
        EXPECT_TRUE(tools.Panzerfaust->ActiveInHierarchy());
        ASSERT_TRUE(Shown(w, "PanzerfaustUI"));

        const Transform& muzzle = tools.Panzerfaust->GetTransform();
        const Vector3 from = muzzle.Position(), ahead = muzzle.Forward();
        TapOn(w, "PanzerfaustFireButton");
        Object* rocket = GameMainUI::Instance->Panzerfaust.Get();
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->Name, "PanzerfaustRocket60");
        EXPECT_FALSE(tools.PanzerfaustRocket->ActiveSelf()) << "the rocket has left the launcher";
        EXPECT_FALSE(Shown(w, "PanzerfaustUI"));
        EXPECT_FALSE(Shown(w, "PanzerfaustButton"));
        w.Seconds(0.3);
        const float early = glm::dot(rocket->GetTransform().Position() - from, ahead);
        EXPECT_GT(early, 2.f) << "it flies off ahead of him";

        w.Seconds(0.6);
        EXPECT_GT(glm::dot(rocket->GetTransform().Position() - from, ahead), early + 2.f) << "and on";
        EXPECT_FALSE(tools.Panzerfaust->ActiveSelf()) << "put away";
        EXPECT_TRUE(tools.PanzerfaustRocket->ActiveSelf()) << "with a fresh rocket";
        w.Seconds(cooldown - 1.1);
        EXPECT_FALSE(Shown(w, "PanzerfaustButton"));
        w.Seconds(0.4);
        EXPECT_TRUE(Shown(w, "PanzerfaustButton"));
    }
}

// A crate of rockets just ahead of him.
Object& RocketCrateAhead(TestWorld& w) {
    const Transform& at = PlayerMotor::Player->GetTransform();
    return w.Spawn("PanzerschreckSupply", at.Position() + 1.5f * at.Forward());
}

// At the crate he is given three rockets and the reloadable launcher's button in place of the
// single-shot one's; he fires all three, and standing on he is given three more.
TEST(Launchers, TheRocketCrateFillsTheReloadableLauncherWhichHeFiresToItsLastRocket) {
    TestWorld w = Battle(false);
    PlayerTools& tools = *PlayerTools::Instance;
    RocketCrateAhead(w);
    w.Seconds(1.1);
    EXPECT_EQ(tools.PanzerschreckAmmo, 3);
    EXPECT_EQ(QuickTextUI::Instance->QuickTextColorDisplay->Value, "RPzB54 Supplied");
    EXPECT_TRUE(w.Find("PanzerschreckRPzB54Button").ActiveSelf());
    EXPECT_FALSE(w.Find("PanzerfaustButton").ActiveSelf());

    TapOn(w, "ToolButton");
    TapOn(w, "PanzerschreckRPzB54Button");
    EXPECT_EQ(tools.ActiveTool, 89);
    ASSERT_TRUE(Shown(w, "PanzerschreckRPzB54UI"));
    std::set<const Object*> rockets;
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(Shown(w, "PanzerschreckFireButton")) << "shot " << shot + 1;
        TapOn(w, "PanzerschreckFireButton");
        rockets.insert(GameMainUI::Instance->Panzerfaust.Get());
    }
    EXPECT_EQ(rockets.size(), 3u);
    EXPECT_EQ(tools.PanzerschreckAmmo, 0);
    EXPECT_EQ(QuickTextUI::Instance->QuickTextColorDisplay->Value, "Out of rockets");
    EXPECT_FALSE(Shown(w, "PanzerschreckRPzB54UI"));
    EXPECT_FALSE(w.Find("PanzerschreckRPzB54Button").ActiveSelf());
    EXPECT_TRUE(w.Find("PanzerfaustButton").ActiveSelf());
    EXPECT_EQ(tools.ActiveTool, 89) << "the tool code stays";

    w.Seconds(1);
    EXPECT_EQ(tools.PanzerschreckAmmo, 3) << "the next check fills it again";
    EXPECT_TRUE(w.Find("PanzerschreckRPzB54Button").ActiveSelf());
    EXPECT_FALSE(w.Find("PanzerfaustButton").ActiveSelf());
}

// Out of reach the crate gives nothing, and a full launcher is not supplied again.
TEST(Launchers, TheRocketCrateGivesNothingBeyondTwoMetresAndNoMessageToAFullLauncher) {
    TestWorld w = Battle(true);
    PlayerTools& tools = *PlayerTools::Instance;
    Object& crate = RocketCrateAhead(w);
    const Transform& at = PlayerMotor::Player->GetTransform();
    crate.GetTransform().SetPosition(at.Position() + 2.2f * at.Forward());
    w.Seconds(1.1);
    EXPECT_EQ(tools.PanzerschreckAmmo, 0);
    EXPECT_FALSE(w.Find("PanzerschreckRPzB54Button").ActiveSelf());
    EXPECT_TRUE(w.Find("PanzerfaustButton").ActiveSelf());

    crate.GetTransform().SetPosition(at.Position() + 1.5f * at.Forward());
    w.Seconds(1);
    ASSERT_EQ(tools.PanzerschreckAmmo, 3);
    QuickTextUI::Instance->QuickTextColorDisplay->Value = "";
    w.Seconds(1);
    EXPECT_EQ(tools.PanzerschreckAmmo, 3);
    EXPECT_EQ(QuickTextUI::Instance->QuickTextColorDisplay->Value, "") << "no message while the launcher is full";
}

TEST(Launchers, TheLastRocketTakesTheReloadableLauncherAwayAndNoneFiresNothing) {
    TestWorld w = Battle(false);
    PlayerTools& tools = *PlayerTools::Instance;
    // Supplied at a crate, he fires two rockets and the crate is gone before his next check.
    Object& crate = RocketCrateAhead(w);
    w.Seconds(1.1);
    TapOn(w, "ToolButton");
    TapOn(w, "PanzerschreckRPzB54Button");
    TapOn(w, "PanzerschreckFireButton");
    TapOn(w, "PanzerschreckFireButton");
    w.Kill(crate);
    w.Frames(2);
    ASSERT_EQ(tools.PanzerschreckAmmo, 1) << "one left of what the crate gave";
    TapOn(w, "PanzerschreckFireButton");
    Object* rocket = GameMainUI::Instance->Panzerfaust.Get();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->Name, "PanzerschreckRocket");
    EXPECT_EQ(tools.PanzerschreckAmmo, 0);
    EXPECT_FALSE(w.Find("PanzerschreckRPzB54Button").ActiveSelf());
    EXPECT_FALSE(w.Find("PanzerschreckRPzB54UI").ActiveSelf());
    EXPECT_FALSE(tools.PanzerschreckRPzB54->ActiveSelf());
    EXPECT_TRUE(w.Find("PanzerfaustButton").ActiveSelf());
    EXPECT_EQ(QuickTextUI::Instance->QuickTextColorDisplay->Value, "Out of rockets");
    Tap(w, "PanzerschreckFireButton");
    EXPECT_EQ(GameMainUI::Instance->Panzerfaust.Get(), rocket);
    EXPECT_EQ(tools.PanzerschreckAmmo, 0);
}

// He takes the missile launcher from the tool menu: before the seeker's first look there is no lock
// and the fire button fires nothing; an aircraft where he points it is locked, the button shows,
// and the tap sends the missile at the aircraft the seeker holds.
TEST(Launchers, TheMissileLeavesOnlyOnALockAndFliesAtTheLockedAircraft) {
    TestWorld w = Battle(true);
    TapOn(w, "ToolButton");
    TapOn(w, "SA7Button");
    ASSERT_TRUE(Shown(w, "SA7UI"));
    EXPECT_FALSE(Shown(w, "SA7FireButton"));
    Tap(w, "SA7FireButton");
    EXPECT_EQ(GameMainUI::Instance->SA7Missile.Get(), nullptr);
    const Transform& launcher = PlayerTools::Instance->SA7->GetTransform();
    Object& aircraft = w.Spawn("FokkerXXI", launcher.Position() + 300.f * launcher.Forward() + Vector3(0.f, 50.f, 0.f));
    aircraft.GetComponent<Rigidbody>()->IsKinematic = true;
    w.Seconds(0.5);
    ASSERT_TRUE(Shown(w, "SA7FireButton"));
    const Object* locked = PlayerTools::Instance->SA7->GetComponent<SA7Control>()->TargetLocked.Get();
    ASSERT_NE(locked, nullptr);
    TapOn(w, "SA7FireButton");
    Object* missile = GameMainUI::Instance->SA7Missile.Get();
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->GetComponent<GuidedMissileControl>()->TargetMainAirplaneControl.Get(), locked->GetComponentInParent<AirplaneControl>());
    EXPECT_FALSE(Shown(w, "SA7FireButton"));
    EXPECT_TRUE(w.Find("SA7Button").ActiveSelf()) << "the tool menu keeps the launcher";
}

} // namespace
