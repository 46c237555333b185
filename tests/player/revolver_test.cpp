// The officer's revolver and the flare pistol as the player works them: the officer panel's fire
// button raises the revolver on the press and fires on the release, a shot cocks the revolver for
// a second, the last chamber brings the reload button, and the flare panel's button launches a
// signal flare that marks where it bursts.
#include <gtest/gtest.h>

#include <cmath>

#include "artillery/ArtilleryManager.h"
#include "frame/game_main.h"
#include "frame/ranks.h"
#include "player/tool_menu.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "player/RevolverToolControl.h"
#include "player/SkillManager.h"

namespace {

// The officer's weapons come with rank 2.
TestWorld OfficerWeaponsInHand(bool soviet) {
    TestWorld w = WeaponFromToolMenu(soviet, 2, "OfficerWeaponsButton");
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 3);
    return w;
}

RevolverToolControl& Revolver() { return *RevolverToolControl::Instance; }

float DegreesBetween(const Vector3& a, const Vector3& b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)) * 57.2958f;
}

TEST(Revolver, ItFiresItsSidesChambersASecondApartThenReloadsByTheReloadSkill) {
    struct Case {
        bool Soviet;
        float ReloadSkill;
        int Chambers;
        double Reload;                         // seconds
    };
    for (const Case& c : {Case{true, 0, 6, 12}, Case{true, 100, 6, 8}, Case{false, 0, 9, 18}, Case{false, 100, 9, 12}}) {
        SCOPED_TRACE(testing::Message() << (c.Soviet ? "Soviet" : "Finnish") << ", Reload " << c.ReloadSkill);
        TestWorld w = OfficerWeaponsInHand(c.Soviet);
        SkillManager::Instance->Reload = c.ReloadSkill;
        Object& fire = w.Find("RevolverFireButton");
        Object& reload = w.Find("RevolverReloadButton");
        EXPECT_TRUE(w.Find(c.Soviet ? "RevolverTextsUnion" : "RevolverTextsCSA").ActiveSelf());
        EXPECT_FALSE(w.Find(c.Soviet ? "RevolverTextsCSA" : "RevolverTextsUnion").ActiveSelf());
        ASSERT_TRUE(fire.ActiveInHierarchy());
        EXPECT_FALSE(reload.ActiveSelf());
        for (int shot = 1; shot <= c.Chambers; ++shot) {
            SCOPED_TRACE(shot);
            const Object* before = Revolver().Bullet.Get();
            ui::Click(fire);
            ASSERT_NE(Revolver().Bullet.Get(), before) << "a bullet leaves";
            EXPECT_EQ(Revolver().ShotsLoaded, c.Chambers - shot);
            EXPECT_FALSE(fire.ActiveSelf());
            if (shot == c.Chambers) break;
            w.Seconds(0.9);
            EXPECT_FALSE(fire.ActiveSelf()) << "still cocking";
            w.Seconds(0.15);
            EXPECT_TRUE(fire.ActiveSelf());
        }
        w.Seconds(1.5);
        EXPECT_FALSE(fire.ActiveSelf()) << "empty: only the reload button";
        ASSERT_TRUE(reload.ActiveSelf());
        ui::Click(reload);
        EXPECT_FALSE(reload.ActiveSelf());
        w.Seconds(c.Reload - 0.2);
        EXPECT_FALSE(fire.ActiveSelf());
        w.Seconds(0.3);
        EXPECT_TRUE(fire.ActiveSelf());
        EXPECT_EQ(Revolver().ShotsLoaded, c.Chambers);
    }
}

TEST(Revolver, TheSpreadNarrowsWithTheRevolverSkill) {
    for (float skill : {0.f, 100.f}) {
        SCOPED_TRACE(skill);
        TestWorld w = OfficerWeaponsInHand(true);
        SkillManager::Instance->Revolver = skill;
        SkillManager::Instance->SkillGainFraction = 0.f;   // the skill stays as set while he fires
        const float halfAngle = 2.5f - 0.015f * skill;
        for (int shot = 0; shot < 6; ++shot) {
            ui::Click(w.Find("RevolverFireButton"));
            EXPECT_FLOAT_EQ(Revolver().RevolverAccuracy, halfAngle);
            const Object* bullet = Revolver().Bullet.Get();
            ASSERT_NE(bullet, nullptr);
            // Three turns of at most the half angle each about the muzzle's own axes.
            EXPECT_LE(DegreesBetween(bullet->GetTransform().Forward(), Revolver().GetTransform().Forward()), 1.75f * halfAngle + 0.05f);
            w.Seconds(1.05);
        }
    }
}

// The space key works the revolver while the officer panel is shown; pressing it while the
// revolver cocks or is empty fires nothing, and what fires nothing teaches nothing.
TEST(Revolver, AShotThatDoesNotLeaveTeachesNothing) {
    TestWorld w = OfficerWeaponsInHand(true);
    SkillManager& skills = *SkillManager::Instance;
    skills.SkillGainFraction = 1.f;            // every shot that leaves teaches the pistol
    w.TapKey("space");
    w.Frames(1);
    EXPECT_EQ(Revolver().ShotsLoaded, 5);
    EXPECT_FLOAT_EQ(skills.Revolver, skills.SkillGain);
    const Object* bullet = Revolver().Bullet.Get();
    w.TapKey("space");                         // cocking
    w.Frames(1);
    EXPECT_EQ(Revolver().ShotsLoaded, 5);
    EXPECT_EQ(Revolver().Bullet.Get(), bullet);
    EXPECT_FLOAT_EQ(skills.Revolver, skills.SkillGain);
    EXPECT_FLOAT_EQ(skills.Aim, 0.f);
}

TEST(FlarePistol, AFlareLeavesWithItsPushMarksWhereItBurstsAndTheButtonReturnsSixSecondsLater) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 1; });
    w.Seconds(1);
    ui::Click(w.Find("ToolButton"));
    ui::Click(w.Find("FlareGunButton"));
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 9);
    Object& fire = w.Find("FlareFireButton");
    ASSERT_TRUE(fire.ActiveInHierarchy());
    ui::Press(fire);
    EXPECT_TRUE(PlayerMotor::Instance->Aiming);
    ui::Release(fire);
    const double released = w->Now();
    EXPECT_FALSE(PlayerMotor::Instance->Aiming);
    Object* flare = Revolver().Bullet.Get();
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->Name, "SignalFlare");
    EXPECT_EQ(Revolver().ShotsLoaded, 6) << "a flare spends no chamber";
    // One push of 20000 over a physics step on the flare's mass, less what the air took since.
    const Rigidbody& body = *flare->GetComponent<Rigidbody>();
    EXPECT_NEAR(glm::length(body.Velocity()), 20000.f * Time::FixedDeltaTime() / body.Mass, 6.f);
    EXPECT_FALSE(fire.ActiveSelf());
    ArtilleryManager& artillery = *ArtilleryManager::Instance;
    const Vector3 unmarked = artillery.PlayerMarkPos;
    Vector3 last = flare->GetTransform().Position();
    for (int frame = 0; frame < 150 && artillery.PlayerMarkPos == unmarked; ++frame) {
        last = flare->GetTransform().Position();
        w.Frames(1);
    }
    ASSERT_NE(artillery.PlayerMarkPos, unmarked) << "the burst marks the spot";
    EXPECT_LT(glm::distance(artillery.PlayerMarkPos, last), 5.f);
    w.Seconds(released + 5.9 - w->Now());
    EXPECT_FALSE(fire.ActiveSelf());
    w.Seconds(0.2);
    EXPECT_TRUE(fire.ActiveSelf());
}

} // namespace
