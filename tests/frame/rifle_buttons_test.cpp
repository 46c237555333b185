// The HUD's tool selection and rifle buttons on the firing range, tapped as a player taps them: the
// fire button's press and release with the view they set, the bolt and muzzle-loading reloads, an
// empty bullet pool, the panels of the weapon taken, steady aim, the butt and the bayonet.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/GameManager.h"
#include "frame/ranks.h"
#include "infantry/AmmoPoolMG.h"
#include "infantry/bullet_range.h"
#include "infantry/MusketProjectile.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/MusketToolControl.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "player/SkillManager.h"
#include "support/TestWorld.h"

namespace {

MusketToolControl& Rifle() { return *MusketToolControl::Instance; }
PlayerMotor& Motor() { return *PlayerMotor::Instance; }
int Tool() { return PlayerTools::Instance->ActiveTool; }

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveSelf(); }

// Both of the player's cameras look through the same lens.
float View(TestWorld& w) {
    const float head = w.Find("HeadCamera").GetComponent<Camera>()->FieldOfView;
    EXPECT_FLOAT_EQ(Motor().CloudCam->FieldOfView, head);
    return head;
}

int Fired() { return static_cast<int>(AmmoPoolMG::Instance->ProjectilesFired.size()); }

TEST(RifleButtons, TheFireButtonRaisesTheWeaponOnPressFiresOnReleaseAndTheViewWidensLater) {
    struct Case {
        const char* Button;
        int Tool;
        float PressedView;                  // 0.5 s after the press
        bool ReloadsOnRelease;
    };
    const Case cases[] = {
        {"MusketRifleMenuButton", 4, 40.f, true},
        {"RepeaterButton", 8, 40.f, false},
        {"SniperButton", 7, 12.f, true},    // the scope opens 0.4 s after the press
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        TestWorld w = EnterRange();
        if (c.Tool != 4) Promote(6);            // the automatic weapon and the sniper rifle come with rank
        TakeFromToolMenu(w, c.Button);
        ASSERT_EQ(Tool(), c.Tool);
        Object& fire = w.Find("MusketFireButton");
        ASSERT_TRUE(fire.ActiveInHierarchy());
        EXPECT_FLOAT_EQ(View(w), 60.f);

        ui::Press(fire);
        EXPECT_TRUE(Motor().Aiming);
        EXPECT_TRUE(Rifle().MusketAnimator->GetBool("Aiming"));
        EXPECT_FLOAT_EQ(View(w), c.Tool == 7 ? 60.f : c.PressedView);
        w.Seconds(0.5);
        EXPECT_FLOAT_EQ(View(w), c.PressedView);
        EXPECT_EQ(Shown(w, "ScopeTexMalcolm"), c.Tool == 7);

        ui::Release(fire);
        EXPECT_EQ(Fired(), 1) << "the shot leaves on the release";
        EXPECT_FALSE(Motor().Aiming);
        EXPECT_TRUE(Motor().AimCorrecting);
        EXPECT_FALSE(Rifle().MusketAnimator->GetBool("Aiming"));
        EXPECT_EQ(Motor().ReloadingMusket, c.ReloadsOnRelease);
        EXPECT_EQ(Rifle().ReadyToFire, !c.ReloadsOnRelease) << "an automatic weapon stays ready";
        w.Seconds(1.1);
        EXPECT_FLOAT_EQ(View(w), c.PressedView);
        w.Seconds(0.15);
        EXPECT_FLOAT_EQ(View(w), 60.f) << "1.2 s after the release";
        EXPECT_FALSE(Shown(w, "ScopeTexMalcolm"));
    }
}

// The bolt: ready again 1 to 1.1 s after the shot, however skilled the reloader; a second shot
// within it fires nothing.
TEST(RifleButtons, TheBoltReloadTakesOneToOnePointOneSecondsWhateverTheReloadSkill) {
    for (float skill : {0.f, 100.f}) {
        SCOPED_TRACE(skill);
        TestWorld w = EnterRange();
        SkillManager::Instance->Reload = skill;
        TakeFromToolMenu(w, "MusketRifleMenuButton");
        PressAndReleaseFire(w);
        EXPECT_GE(Rifle().ReloadTime, 1.f);
        EXPECT_LE(Rifle().ReloadTime, 1.1f);
        w.Seconds(0.5);
        const std::size_t ready = AmmoPoolMG::Instance->ProjectilesReady.size();
        PressAndReleaseFire(w);
        EXPECT_EQ(AmmoPoolMG::Instance->ProjectilesReady.size(), ready) << "not ready within the reload";
        w.Seconds(0.4);
        EXPECT_FALSE(Rifle().ReadyToFire);
        EXPECT_TRUE(Motor().ReloadingMusket);
        w.Seconds(0.25);
        EXPECT_TRUE(Rifle().ReadyToFire);
        EXPECT_TRUE(Rifle().MusketReadyToFire);
        EXPECT_FALSE(Motor().ReloadingMusket);
    }
}

// The pool's size is scene data: when it runs dry the trigger clicks on nothing, and the next bullet
// that comes back is fired.
TEST(RifleButtons, AnEmptyBulletPoolFiresNothing) {
    TestWorld w = EnterRange();
    AmmoPoolMG& pool = *AmmoPoolMG::Instance;
    const Ref<MusketProjectile> kept = pool.ProjectilesReady.front();
    pool.ProjectilesReady.clear();
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    PressAndReleaseFire(w);
    EXPECT_EQ(Fired(), 0);
    EXPECT_FALSE(kept->GetObject().ActiveSelf());
    EXPECT_TRUE(Rifle().MusketReadyToFire) << "still loaded";
    for (const char* source : {"Source1", "Source2", "Source3"})
        EXPECT_FALSE(w.Find(source).GetComponent<AudioSource>()->IsPlaying()) << "no shot heard";
    EXPECT_TRUE(w.Logged("bullet pool is empty"));

    w.Seconds(1.2);
    pool.ProjectilesReady.push_back(kept);
    PressAndReleaseFire(w);
    EXPECT_EQ(Fired(), 1);
    EXPECT_TRUE(kept->GetObject().ActiveSelf());
}

// The reload loads the type in hand when it ends: the sniper rifle, taken during the rifle's bolt
// reload, is loaded by it, and the rifle taken out again offers its reload button.
TEST(RifleButtons, EachWeaponKeepsItsOwnLoadAndTheButtonsFollowIt) {
    TestWorld w = EnterRange();
    Promote(6);                                 // the sniper rifle comes with rank 6
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    EXPECT_EQ(Tool(), 4);
    for (const char* shown : {"MusketUI", "MusketTextUI", "Musket", "Rifles", "BayonetButton", "RifleAimButton"})
        EXPECT_TRUE(Shown(w, shown)) << shown;
    EXPECT_TRUE(Shown(w, "MusketFireButton"));
    EXPECT_FALSE(Shown(w, "MusketReloadButton"));

    PressAndReleaseFire(w);
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    EXPECT_EQ(Tool(), 4) << "the rifle stays in hand while it reloads";
    TakeFromToolMenu(w, "SniperButton");
    EXPECT_EQ(Tool(), 7) << "the sniper rifle does not wait";
    EXPECT_TRUE(Shown(w, "SniperTextUI"));
    EXPECT_FALSE(Shown(w, "Musket"));
    w.Seconds(1.2);
    EXPECT_TRUE(Rifle().SniperReadyToFire);
    EXPECT_FALSE(Rifle().MusketReadyToFire);

    TakeFromToolMenu(w, "SniperButton");
    EXPECT_EQ(Tool(), 0) << "a second press puts it away";
    EXPECT_FALSE(Shown(w, "MusketUI"));
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    EXPECT_EQ(Tool(), 4);
    EXPECT_TRUE(Shown(w, "MusketReloadButton"));
    EXPECT_FALSE(Shown(w, "MusketFireButton"));
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    EXPECT_EQ(Tool(), 0);
    EXPECT_FALSE(Shown(w, "MusketUI"));
}

// The muzzle-loading reload of the reload button: 6 to 8 s, 0.02 s shorter per point of skill, with
// the ramrod out from 0.5 s for 5 s.
TEST(RifleButtons, TheReloadButtonReloadsThroughTheMuzzleFasterWithSkill) {
    for (float skill : {0.f, 100.f}) {
        SCOPED_TRACE(skill);
        TestWorld w = EnterRange();
        SkillManager::Instance->Reload = skill;
        Rifle().MusketReadyToFire = false;
        TakeFromToolMenu(w, "MusketRifleMenuButton");               // taken out empty: the reload button
        ui::Click(w.Find("MusketReloadButton"));
        const float time = Rifle().ReloadTime;
        EXPECT_GE(time, 6.f - 0.02f * skill);
        EXPECT_LE(time, 8.f - 0.02f * skill);
        EXPECT_FALSE(Shown(w, "MusketReloadButton"));
        EXPECT_TRUE(Motor().ReloadingMusket);
        EXPECT_FALSE(Shown(w, "RamRod"));
        w.Seconds(0.5);
        EXPECT_TRUE(Shown(w, "RamRod"));
        w.Seconds(time - 0.7);
        EXPECT_FALSE(Rifle().MusketReadyToFire);
        EXPECT_FALSE(Shown(w, "MusketFireButton"));
        w.Seconds(0.3);
        EXPECT_TRUE(Rifle().MusketReadyToFire);
        EXPECT_TRUE(Shown(w, "MusketFireButton"));
        w.Seconds(5.5 - time);
        EXPECT_FALSE(Shown(w, "RamRod")) << "5 s after it came out";
    }
}

// Steady aim: the press does nothing, the release reloads and fires at once, and the aim stays.
TEST(RifleButtons, InSteadyAimTheReleaseFiresAtOnceAndTheAimStays) {
    TestWorld w = EnterRange();
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    ui::Click(w.Find("RifleAimButton"));
    EXPECT_TRUE(Motor().AimMode);
    EXPECT_FLOAT_EQ(View(w), 35.f);
    Object& fire = w.Find("MusketFireButton");
    ui::Press(fire);
    EXPECT_FLOAT_EQ(View(w), 35.f);
    ui::Release(fire);
    EXPECT_EQ(Fired(), 1);
    EXPECT_TRUE(Motor().ReloadingMusket);
    w.Seconds(1.5);
    EXPECT_FLOAT_EQ(View(w), 35.f);
    EXPECT_TRUE(Motor().Aiming);
    ui::Click(w.Find("RifleAimButton"));
    EXPECT_FALSE(Motor().AimMode);
    EXPECT_FLOAT_EQ(View(w), 60.f);
}

// The butt's and bayonet's hit colliders strike for a moment; from the saddle the bayonet reaches
// further, and narrows again if he is still mounted when it ends.
TEST(RifleButtons, TheButtAndTheBayonetStrikeForAMoment) {
    struct Case {
        const char* Button;
        const char* Collider;
        double Strike;                      // seconds the collider is on
        bool Mounted;
        float Radius;                       // the bayonet's, while it strikes
    };
    const Case cases[] = {
        {"MusketMeleeButton", "MusketMeleeAttackCol", 0.5, false, 0.f},
        {"BayonetButton", "MusketBayonetAttackCol", 0.8, false, 0.1f},
        {"BayonetButton", "MusketBayonetAttackCol", 0.8, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Button << (c.Mounted ? ", mounted" : ""));
        TestWorld w = EnterRange();
        TakeFromToolMenu(w, "MusketRifleMenuButton");
        Motor().Mounted = c.Mounted;
        ui::Click(w.Find(c.Button));
        Object& collider = w.Find(c.Collider);
        EXPECT_TRUE(collider.ActiveSelf());
        if (c.Radius > 0.f) {
            EXPECT_FLOAT_EQ(collider.GetComponent<CapsuleCollider>()->Radius, c.Radius);
        }
        w.Seconds(c.Strike - 0.1);
        EXPECT_TRUE(collider.ActiveSelf());
        w.Seconds(0.15);
        EXPECT_FALSE(collider.ActiveSelf());
        if (c.Radius > 0.f) {
            EXPECT_FLOAT_EQ(collider.GetComponent<CapsuleCollider>()->Radius, 0.1f);
        }
    }
}

TEST(RifleButtons, TheNamePlatesShowTheSidesWeaponsAndTheRepeatingRifleItsLoad) {
    struct Case {
        bool Soviet;
        const char* Rifle;
        const char* Sniper;
        const char* Repeater;
        const char* Load;
    };
    const Case cases[] = {
        {true, "MusketSpringfield1861", "MorganJamesRifleScoped", "HenryRepeatingRifle", "16 / 16"},
        {false, "MusketEnfield1853", "WhitworthRifleScoped", "SpencerRepeatingRifle", "7 / 7"},
    };
    const char* plates[] = {"MusketSpringfield1861", "MorganJamesRifleScoped", "HenryRepeatingRifle",
                            "MusketEnfield1853", "WhitworthRifleScoped", "SpencerRepeatingRifle"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Soviet ? "Soviet" : "Finnish");
        TestWorld w = EnterRange([&](GameManager& gm) { gm.UnionFaction = c.Soviet; });
        for (const char* plate : plates) {
            const bool sides = std::string(plate) == c.Rifle || std::string(plate) == c.Sniper || std::string(plate) == c.Repeater;
            EXPECT_EQ(Shown(w, plate), sides) << plate;
        }
        EXPECT_EQ(w.Find("AmmunitionLeft").GetComponent<Text>()->Value, c.Load);
    }
}

} // namespace
