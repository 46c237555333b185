// The pooled bullet: the road of one rifle shot from the HUD's fire button to the kill, its
// bookkeeping by range, weapon and side, what else a bullet may meet, and the two pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "artillery/DestructionControlOil.h"
#include "camp/BootCampManager.h"
#include "frame/GameManager.h"
#include "frame/ranks.h"
#include "front/StrongpointControl.h"
#include "infantry/AmmoPoolAI.h"
#include "infantry/AmmoPoolMG.h"
#include "infantry/MusketProjectile.h"
#include "infantry/SoldierMotor.h"
#include "infantry/bullet_range.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/TrailRenderer.h"
#include "player/MusketToolControl.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"

namespace {

// Frames until the body is a corpse; false if a second passes first.
bool UntilDead(TestWorld& w, Object& body) {
    // The tag is read before each step, so a body already dead costs no frame, and the return
    // reads it again, so a death on the thirtieth frame still counts.
    for (int frame = 0; frame < 30 && body.Tag != "Corpse"; ++frame) w.Frames(1);
    return body.Tag == "Corpse";
}

// Matches by address: the tests follow one particular bullet between the ready and fired lists,
// and an equal-looking bullet must not pass for it.
bool Contains(const std::vector<Ref<MusketProjectile>>& list, const MusketProjectile* bullet) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<MusketProjectile>& r) { return r.Get() == bullet; });
}

bool Contains(const std::vector<ObjectRef>& list, const Object* o) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == o; });
}

// The message lines shown now.
std::vector<std::string> Messages(TestWorld& w) {
    // A hidden line is skipped, so text left in it from an earlier message is not reported. The
    // result is empty when neither line shows, and otherwise keeps the order top line, second
    // line.
    std::vector<std::string> shown;
    for (const char* line : {"QuickTextDisplay", "QuickTextLine2Display"})
        if (Object& text = w.Find(line); text.ActiveInHierarchy()) shown.push_back(text.GetComponent<Text>()->Value);
    return shown;
}

// A hidden headline reads as the empty string, which lets the case table below write "" for no
// headline.
std::string Headline(TestWorld& w) {
    Object& headline = w.Find("QuickHeadlineTextDisplay");
    return headline.ActiveInHierarchy() ? headline.GetComponent<Text>()->Value : "";
}

// The whole line must match, not a part of it.
bool Shows(TestWorld& w, const std::string& message) {
    const std::vector<std::string> shown = Messages(w);
    return std::find(shown.begin(), shown.end(), message) != shown.end();
}

// Times count from the frame the death is seen: at 0.15 s the bullet is still out, at 0.25 s it is
// back, at 0.85 s the reward is unpaid and at 1.05 s it is paid.
TEST(Bullet, TheFireButtonKillsAFinnishSoldierAndTheBulletGoesBackToItsPool) {
    TestWorld w = EnterRange();                         // a new game: the Soviet side
    ASSERT_TRUE(GameManager::Instance->UnionFaction);
    AmmoPoolMG& pool = *AmmoPoolMG::Instance;
    // The pool hands out its front bullet, so the pointer taken here, before the shot, names the
    // bullet to follow through flight, hit and return.
    MusketProjectile* bullet = pool.ProjectilesReady.front().Get();
    ASSERT_NE(bullet, nullptr);
    Object& finn = w.Find("FinnishSoldier");
    StrongpointControl& strongpoint = *w.Find("Strongpoint").GetComponent<StrongpointControl>();
    SkillManager& skills = *SkillManager::Instance;
    // Totals and experience are read before the shot, and the checks compare the difference, so
    // they do not depend on what the game starts with.
    const int totalKills = GameManager::Instance->TotalKills;
    const float xp = skills.Xp;

    TakeFromToolMenu(w, "MusketRifleMenuButton");
    PressAndReleaseFire(w);
    EXPECT_FALSE(Contains(pool.ProjectilesReady, bullet)) << "the bullet left the pool";
    EXPECT_TRUE(Contains(pool.ProjectilesFired, bullet));
    EXPECT_TRUE(bullet->ShotByPlayer);
    EXPECT_TRUE(bullet->GetObject().ActiveSelf());
    EXPECT_EQ(bullet->GetObject().Layer(), 18) << "the Soviet side's bullet layer";

    // Everything below describes the state after the kill, so the test stops here if the man
    // survives.
    ASSERT_TRUE(UntilDead(w, finn));
    // The Finnish soldier is held in the list named ConfederateSoldiersNear, and his death is
    // announced as a Rebel's; both names mean the Finnish side here.
    EXPECT_FALSE(Contains(strongpoint.ConfederateSoldiersNear, &finn)) << "off the strongpoint's tally";
    EXPECT_EQ(strongpoint.Faction, 2) << "the Soviet man left there now holds it";
    EXPECT_EQ(PlayerStats::Instance->Kills, 1);
    EXPECT_EQ(PlayerStats::Instance->KillStreak, 1);
    EXPECT_EQ(GameManager::Instance->TotalKills, totalKills + 1);
    EXPECT_EQ(bullet->DistanceToTargetHit, 130);
    EXPECT_EQ(Headline(w), "Range: 130");
    // One long-range kill gives exactly one gain, measured from a skill of zero.
    EXPECT_FLOAT_EQ(skills.Sharpshooter, skills.SkillGainFraction);
    EXPECT_TRUE(Shows(w, "Sniper+"));
    EXPECT_TRUE(Shows(w, "Rebel Killed!"));
    // Either switch counts as hidden: the object may stay active with its renderer off until the
    // pool takes it back.
    EXPECT_FALSE(bullet->GetObject().ActiveSelf() && bullet->Renderer->Enabled()) << "spent: hidden";

    // The two waits bracket the 0.2 s return with 0.05 s on either side, more than the one frame
    // of a thirtieth of a second by which the death may be seen late.
    w.Seconds(0.15);
    EXPECT_FALSE(Contains(pool.ProjectilesReady, bullet));
    w.Seconds(0.1);
    EXPECT_TRUE(Contains(pool.ProjectilesReady, bullet)) << "back 0.2 s after the hit";
    EXPECT_FALSE(Contains(pool.ProjectilesFired, bullet));
    EXPECT_FALSE(bullet->GetObject().ActiveSelf());
    // The return also clears layer and position, so the next shot has to set its own side's layer
    // again.
    EXPECT_EQ(bullet->GetObject().Layer(), 0);
    EXPECT_EQ(bullet->GetTransform().Position(), Vector3(0.f));

    w.Seconds(0.6);
    EXPECT_FLOAT_EQ(skills.Xp, xp) << "the reward is paid a second after the kill";
    w.Seconds(0.2);
    EXPECT_FLOAT_EQ(skills.Xp, xp + 10.f) << "beyond the rifle's range: one reward";
}

// Whom the player kills, from how far and with what: counters, range, rewards and texts by side.
TEST(Bullet, APlayersKillIsCountedByRangeWeaponAndSide) {
    // Each row plays in a fresh range. Soviet is the player's side; SoldierN is a Soviet man and
    // SoldierS a Finnish one, and Friendly has to be written to agree with that, since nothing
    // derives it.
    struct Case {
        const char* Name;
        bool Soviet;
        const char* Victim;                             // template
        // Metres straight ahead of the player. The halves test rounding at the weapon's limit:
        // 119.5 becomes 120 and already counts as long range for the rifle.
        float Distance;
        const char* Weapon;                             // tool menu button
        bool Friendly;
        // Also decides the expected Sharpshooter gain: a row with a headline expects one gain, a
        // row without expects none.
        const char* Headline;                           // "": none
        // Rewards come in tens: 20 is a kill within the weapon's range, 10 a kill at or beyond its
        // limit, 0 no reward.
        float RewardXp;                                 // paid a second after the kill
        const char* KillText;                           // nullptr: none
    };
    // Rows must use these two variables and not repeat the literals, because the promotion below
    // compares the weapon by pointer.
    const char* rifle = "MusketRifleMenuButton";
    const char* sniper = "SniperButton";
    // The rows stand on both sides of each weapon's limit, 120 m for the rifle and 150 m for the
    // sniper rifle. At 130 m the sniper rifle earns 20 with no headline, where the rifle in the
    // test above earned 10 with one.
    const Case cases[] = {
        {"Soviet, rifle, 80 m: two rewards", true, "SoldierS", 80, rifle, false, "", 20, "Rebel Killed!"},
        {"Soviet, rifle, 119.5 m rounds to 120", true, "SoldierS", 119.5f, rifle, false, "Range: 120", 10, "Rebel Killed!"},
        {"Soviet, sniper rifle, 130 m: within its range", true, "SoldierS", 130, sniper, false, "", 20, "Rebel Killed!"},
        {"Soviet, sniper rifle, 149.5 m rounds to 150", true, "SoldierS", 149.5f, sniper, false, "Range: 150", 10,
         "Rebel Killed!"},
        {"Finnish, a Soviet soldier at 200 m: no reward, no text", false, "SoldierN", 200, rifle, false, "Range: 200", 0,
         nullptr},
        {"Finnish, a Finnish soldier", false, "SoldierS", 50, rifle, true, "", 0, "Friendly Soldier Killed!"},
        {"Soviet, a Soviet soldier", true, "SoldierN", 50, rifle, true, "", 0, "Friendly Soldier Killed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The side is chosen through the callback because EnterRange runs it before the range
        // loads; set afterwards, it would come too late for the scene's start.
        TestWorld w = EnterRange([&](GameManager& gm) { gm.UnionFaction = c.Soviet; });
        // Must come before the tool menu is used: TakeFromToolMenu fails the test on a button that
        // cannot be tapped yet.
        if (c.Weapon == sniper) Promote(6);             // the sniper rifle comes with rank 6
        w.Find("FinnishSoldier").GetTransform().SetPosition({40.f, 0.f, 130.f});   // out of the line of fire
        Object& victim = w.Spawn(c.Victim, {0.f, 0.f, c.Distance});
        SkillManager& skills = *SkillManager::Instance;
        PlayerStats& stats = *PlayerStats::Instance;
        // Reputation and Patriotism are summed, so the check holds whichever of the two pays for a
        // friendly kill.
        const float xp = skills.Xp, standing = skills.Reputation + skills.Patriotism;
        const int totalKills = GameManager::Instance->TotalKills, totalFriendly = GameManager::Instance->TotalFriendlyKills;

        TakeFromToolMenu(w, c.Weapon);
        PressAndReleaseFire(w);
        // Which bullet was fired is asked of the weapon after the shot, since this test does not
        // pick one from the pool beforehand.
        MusketProjectile* bullet = MusketToolControl::Instance->RefMusketProjectile.Get();
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->GetObject().Layer(), c.Soviet ? 18 : 17);
        ASSERT_TRUE(UntilDead(w, victim));
        EXPECT_EQ(stats.Kills, c.Friendly ? 0 : 1);
        EXPECT_EQ(GameManager::Instance->TotalKills, totalKills + (c.Friendly ? 0 : 1));
        EXPECT_EQ(stats.FriendlyKills, c.Friendly ? 1 : 0);
        EXPECT_EQ(GameManager::Instance->TotalFriendlyKills, totalFriendly + (c.Friendly ? 1 : 0));
        EXPECT_EQ(Headline(w), c.Headline);
        // The first character of the headline is tested: for "" it is the terminating zero, so no
        // gain is expected.
        EXPECT_FLOAT_EQ(skills.Sharpshooter, *c.Headline ? skills.SkillGainFraction : 0.f);
        if (c.KillText) {
            EXPECT_TRUE(Shows(w, c.KillText));
        }
        // Besides the kill text, skill messages alone may show. For a row without kill text the
        // null test comes first, which keeps a null pointer out of the string comparison and
        // rejects every kill message.
        for (const std::string& shown : Messages(w)) {
            if (!c.KillText || shown != c.KillText) {
                EXPECT_TRUE(shown == "Sniper+" || shown == "Rifle skill+" || shown == "Aim skill+") << shown;
            }
        }
        // Just past the second after which the reward is paid; a row expecting 0 must still have
        // nothing by then.
        w.Seconds(1.1);
        EXPECT_FLOAT_EQ(skills.Xp, xp + c.RewardXp);
        if (c.Friendly) {
            EXPECT_FLOAT_EQ(skills.Reputation + skills.Patriotism, standing - skills.SkillGain);
        }
    }
}

// A rifleman's shot, made as his brain makes it: the pool's bullet, its lifetime, side 1's layer,
// at the muzzle and pushed along its forward axis.
MusketProjectile* RiflemanShot(Vector3 muzzle, Vector3 eulerDegrees, bool underCommand = false) {
    // A dry pool gives null for this call, and callers have to check for it before they touch the
    // bullet.
    MusketProjectile* bullet = AmmoPoolAI::Instance->GetRifleBullet();
    if (!bullet) return nullptr;
    // Written on every shot, true or false, because the same bullet is used again and would
    // otherwise keep the last shooter's flag.
    bullet->ShotBySoldierUnderCommand = underCommand;
    bullet->ReadyForAmmoPoolAI = false;
    bullet->ProjectileFiredAmmoPoolAI();
    bullet->TrailRenderer->SetEnabled(true);
    Object& shot = bullet->GetObject();
    shot.SetLayer(17);
    shot.SetActive(true);
    Rigidbody& body = *bullet->ProjectileRigidbody;
    // The rotation must be set before the push, which reads the forward axis: a yaw of 180 degrees
    // then sends the bullet back along negative z.
    body.Teleport(muzzle, Math::Euler(eulerDegrees));
    body.WakeUp();
    body.AddForce(shot.GetTransform().Forward() * 1000.f);
    return bullet;
}

// All three signs must agree: object switched off, ready flag set, and the bullet back in the
// riflemen's ready list. A bullet returned by half does not count.
bool Resting(const MusketProjectile& bullet) {
    const std::vector<Ref<MusketProjectile>>& ready = AmmoPoolAI::Instance->RifleBulletsReady;
    return !bullet.GetObject().ActiveSelf() && bullet.ReadyForAmmoPoolAI &&
           std::any_of(ready.begin(), ready.end(), [&](const auto& r) { return r.Get() == &bullet; });
}

// The range starts with a single rifle bullet. The first call takes it, the second finds none,
// returns null and makes ten, and the third is served from those.
TEST(Bullet, TheRiflemensPoolServesItsFirstBulletAndGrowsByTenWhenDry) {
    TestWorld w = EnterRange();
    AmmoPoolAI& pool = *AmmoPoolAI::Instance;
    Object& folder = w.Find("RifleBullets");
    MusketProjectile* first = pool.GetRifleBullet();
    EXPECT_EQ(first, w.Find("RifleBullet1").GetComponent<MusketProjectile>());
    EXPECT_EQ(pool.RifleBulletsFired.size(), 1u);
    EXPECT_EQ(pool.GetRifleBullet(), nullptr) << "dry: this shot is lost";
    ASSERT_EQ(pool.RifleBulletsReady.size(), 10u);
    for (const Ref<MusketProjectile>& made : pool.RifleBulletsReady) {
        EXPECT_FALSE(made->GetObject().ActiveSelf()) << "resting until fired";
        EXPECT_EQ(made->GetTransform().Parent(), &folder);
    }
    // After growing, RifleBullet points to the last bullet made, not to the one last fired.
    EXPECT_EQ(pool.RifleBullet.Get(), &pool.RifleBulletsReady.back()->GetObject());
    MusketProjectile* third = pool.GetRifleBullet();
    EXPECT_NE(third, nullptr);
    EXPECT_NE(third, first);
    // Ten made less one served leaves nine; two are fired, since the call that got null added
    // nothing to that list.
    EXPECT_EQ(pool.RifleBulletsReady.size(), 9u);
    EXPECT_EQ(pool.RifleBulletsFired.size(), 2u);
}

// What a bullet of the player's men (or his own) meets decides what it does, and whether it flies
// on or goes back at once.
TEST(Bullet, WhatTheBulletMeetsDecidesTheHarmAndWhetherItFliesOn) {
    struct Case {
        const char* Name;
        // Returns the object that Check will examine, which need not be the one with the collider:
        // for the oil tank it is the parent of the shell that is hit.
        std::function<Object&(TestWorld&)> Place;       // the target, 10 m ahead of the muzzle
        bool ByPlayer;
        // Whether the bullet's object is still active two frames after the shot.
        bool FliesOn;
        std::function<void(TestWorld&, Object&)> Check;
    };
    // A box centred on the muzzle's line at x 30, well aside from the player; with a depth of 0.5
    // its near face is at z 9.75. The return type is spelled out because a lambda would otherwise
    // return the object by value.
    auto solid = [](TestWorld& w, const char* name, const char* tag) -> Object& {
        Object& o = w->CreateObject(name);
        o.Tag = tag;
        o.GetTransform().SetPosition({30.f, 1.f, 10.f});
        o.AddComponent<BoxCollider>()->Size = {2.f, 2.f, 0.5f};
        return o;
    };
    // Collider and tag are on the child shell while the health is on the parent, so a hit on the
    // shell has to reach the parent's component. The flag alone separates the two rows: 100 falls
    // to 60 for gas and stays 100 otherwise.
    auto bottle = [&](TestWorld& w, bool gas) -> Object& {
        Object& tank = w->CreateObject("OilTank");
        auto* oil = tank.AddComponent<DestructionControlOil>();
        oil->GasBottle = gas;
        solid(w, "OilTankShell", "Destruct").GetTransform().SetParent(&tank);
        return tank;
    };
    const Case cases[] = {
        {"a horse loses 50", [](TestWorld& w) -> Object& { return w.Spawn("HorseT1", {30.f, 0.f, 10.f}); }, false, false,
         [](TestWorld&, Object& horse) { EXPECT_FLOAT_EQ(horse.GetComponent<HorseControl>()->Health, 50.f); }},
        {"a gas bottle loses 40", [&](TestWorld& w) -> Object& { return bottle(w, true); }, false, true,
         [](TestWorld&, Object& tank) { EXPECT_FLOAT_EQ(tank.GetComponent<DestructionControlOil>()->HP, 60.f); }},
        {"another building takes nothing", [&](TestWorld& w) -> Object& { return bottle(w, false); }, false, true,
         [](TestWorld&, Object& tank) { EXPECT_FLOAT_EQ(tank.GetComponent<DestructionControlOil>()->HP, 100.f); }},
        {"a target dummy puffs and counts the player's hit",
         [&](TestWorld& w) -> Object& {
             Object& dummy = solid(w, "TargetDummy", "TargetDummy");
             Object& puff = w->CreateObject("Puff");
             // Off at the start, so that a playing puff proves the hit started it.
             puff.AddComponent<ParticleSystem>()->PlayOnAwake = false;
             puff.GetTransform().SetParent(&dummy);
             return dummy;
         },
         true, false,
         [](TestWorld& w, Object& dummy) {
             EXPECT_TRUE(dummy.GetComponentInChildren<ParticleSystem>()->IsPlaying());
             EXPECT_EQ(BootCampManager::Instance->ShootingRangeTargetsHit, 1);
             EXPECT_TRUE(Shows(w, "Target Hit"));
         }},
        {"a corpse: back at once, and no reward for the men who shot it",
         [](TestWorld& w) -> Object& {
             Object& dead = w.Spawn("SoldierS", {30.f, 0.f, 10.f});
             w.Frames(1);
             // He dies by a direct call and not by a shot, so experience still at zero afterwards
             // shows that hitting the corpse paid nothing.
             dead.GetComponent<SoldierMotor>()->SoldierDeath();
             return dead;
         },
         false, false, [](TestWorld&, Object&) { EXPECT_EQ(SkillManager::Instance->Xp, 0.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterRange();
        Object& target = c.Place(w);
        w.Frames(1);
        // Fired as under command in every row, so the corpse row would show a command reward if
        // one were paid.
        MusketProjectile* bullet = RiflemanShot({30.f, 1.f, 0.f}, Vector3(0.f), true);   // one of his men's
        ASSERT_NE(bullet, nullptr);
        // Set after the push but before any frame runs, so the flag is in place when the bullet
        // hits.
        bullet->ShotByPlayer = c.ByPlayer;
        w.Frames(2);                                    // 10 m take an eightieth of a second
        EXPECT_EQ(bullet->GetObject().ActiveSelf(), c.FliesOn);
        c.Check(w, target);
    }
}

// The command reward belongs to one shot: the same pooled bullet fired next by a man not under his
// command gives nothing.
TEST(Bullet, TheCommandRewardDoesNotOutliveItsShot) {
    TestWorld w = EnterRange();
    SkillManager& skills = *SkillManager::Instance;
    // The two men stand in separate lanes, 60 m apart, so the first shot cannot touch the second
    // man.
    Object& first = w.Spawn("SoldierN", {30.f, 0.f, 10.f});
    Object& second = w.Spawn("SoldierN", {-30.f, 0.f, 10.f});
    w.Frames(1);
    MusketProjectile* bullet = RiflemanShot({30.f, 1.f, 0.f}, Vector3(0.f), true);
    ASSERT_TRUE(UntilDead(w, first));
    // The command reward is 2 and is there as soon as the death is seen, unlike the player's own,
    // which comes a second later.
    EXPECT_FLOAT_EQ(skills.Xp, 2.f);
    // The pool holds one bullet, so it must be back before the second shot; fired sooner, that
    // shot would get null instead of the same bullet.
    w.Seconds(0.3);
    ASSERT_TRUE(Resting(*bullet));
    EXPECT_EQ(RiflemanShot({-30.f, 1.f, 0.f}, Vector3(0.f)), bullet) << "the same bullet again";
    ASSERT_TRUE(UntilDead(w, second));
    EXPECT_FLOAT_EQ(skills.Xp, 2.f);
}

// A hit costs 25: 100 falls to 75, and 20 falls to -5, as health is not held at zero.
TEST(Bullet, AnEnemyBulletHurtsThePlayerAndGoesBackAtOnce) {
    struct Case {
        int Health;
        bool Vexo;
        int HealthAfter;
        const char* HealthText;
        const char* ColourText;                         // "": none
    };
    const Case cases[] = {
        {100, false, 75, "Lightly Injured", ""},
        {20, true, -5, "Unconscious", "Hit by Vexo!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Health);
        TestWorld w = EnterRange();
        PlayerStats& stats = *PlayerStats::Instance;
        stats.Health = c.Health;
        // Ten metres in front of the player at 1.2 m height, turned by 180 degrees so that it
        // flies back at him.
        MusketProjectile* bullet = RiflemanShot({0.f, 1.2f, 10.f}, {0.f, 180.f, 0.f});
        ASSERT_NE(bullet, nullptr);
        bullet->ShotByVexo = c.Vexo;
        w.Frames(2);
        EXPECT_EQ(stats.Health, c.HealthAfter);
        EXPECT_EQ(w.Find("Health").GetComponent<Text>()->Value, c.HealthText);
        Object& colour = w.Find("QuickTextColorDisplay");
        // A hidden colour line reads as "", the table's mark for no text.
        EXPECT_EQ(colour.ActiveInHierarchy() ? colour.GetComponent<Text>()->Value : "", c.ColourText);
        EXPECT_TRUE(w.Find("BugleCallSource").GetComponent<AudioSource>()->IsPlaying()) << "his cry";
        EXPECT_TRUE(Resting(*bullet));
        // The return to the pool clears the flag, so the next man to fire this bullet does not
        // inherit it.
        EXPECT_FALSE(bullet->ShotByVexo) << "the flag describes one shot";
    }
}

} // namespace
