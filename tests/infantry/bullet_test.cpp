// The pooled bullet: the road of one rifle shot from the HUD's fire button to the kill, its
// bookkeeping by range, weapon and side, what else a bullet may meet, and the two pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "front/StrongpointControl.h"
#include "infantry/AmmoPoolAI.h"
#include "infantry/AmmoPoolMG.h"
#include "infantry/MusketProjectile.h"
#include "platform/DataError.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/TrailRenderer.h"
#include "platform/ui.h"
#include "player/PlayerStats.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Range = "tests/scenes/infantry/bullet_range.json";

// The range entered as the menus enter a battle: the game state first, the menu's choices, then
// the range; the player has settled on the ground.
TestWorld EnterRange(const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        if (choose) choose(*GameManager::Instance);
        w->LoadSceneNow(TestWorld::SourcePath(Range));
    } catch (const DataError& e) {
        ADD_FAILURE() << "loading the range failed: " << e.what();
    }
    w.Seconds(0.5);
    return w;
}

void TakeFromToolMenu(TestWorld& w, const char* button) {
    w.Find("ToolMenuUI").SetActive(true);
    ui::Click(w.Find(button));
}

// Press and release of the HUD's fire button, as a finger does.
void PressAndReleaseFire(TestWorld& w) {
    Object& fire = w.Find("MusketFireButton");
    ui::Press(fire);
    ui::Release(fire);
}

// Frames until the body is a corpse; false if a second passes first.
bool UntilDead(TestWorld& w, Object& body) {
    for (int frame = 0; frame < 30 && body.Tag != "Corpse"; ++frame) w.Frames(1);
    return body.Tag == "Corpse";
}

bool Contains(const std::vector<Ref<MusketProjectile>>& list, const MusketProjectile* bullet) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<MusketProjectile>& r) { return r.Get() == bullet; });
}

bool Contains(const std::vector<ObjectRef>& list, const Object* o) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == o; });
}

// The message lines shown now.
std::vector<std::string> Messages(TestWorld& w) {
    std::vector<std::string> shown;
    for (const char* line : {"QuickTextDisplay", "QuickTextLine2Display"})
        if (Object& text = w.Find(line); text.ActiveInHierarchy()) shown.push_back(text.GetComponent<Text>()->Value);
    return shown;
}

std::string Headline(TestWorld& w) {
    Object& headline = w.Find("QuickHeadlineTextDisplay");
    return headline.ActiveInHierarchy() ? headline.GetComponent<Text>()->Value : "";
}

bool Shows(TestWorld& w, const std::string& message) {
    const std::vector<std::string> shown = Messages(w);
    return std::find(shown.begin(), shown.end(), message) != shown.end();
}

TEST(Bullet, TheFireButtonKillsAFinnishSoldierAndTheBulletGoesBackToItsPool) {
    TestWorld w = EnterRange();                         // a new game: the Soviet side
    ASSERT_TRUE(GameManager::Instance->UnionFaction);
    AmmoPoolMG& pool = *AmmoPoolMG::Instance;
    MusketProjectile* bullet = pool.ProjectilesReady.front().Get();
    ASSERT_NE(bullet, nullptr);
    Object& finn = w.Find("FinnishSoldier");
    StrongpointControl& strongpoint = *w.Find("Strongpoint").GetComponent<StrongpointControl>();
    SkillManager& skills = *SkillManager::Instance;
    const int totalKills = GameManager::Instance->TotalKills;
    const float xp = skills.Xp;

    TakeFromToolMenu(w, "MusketRifleMenuButton");
    PressAndReleaseFire(w);
    EXPECT_FALSE(Contains(pool.ProjectilesReady, bullet)) << "the bullet left the pool";
    EXPECT_TRUE(Contains(pool.ProjectilesFired, bullet));
    EXPECT_TRUE(bullet->ShotByPlayer);
    EXPECT_TRUE(bullet->GetObject().ActiveSelf());
    EXPECT_EQ(bullet->GetObject().Layer(), 18) << "the Soviet side's bullet layer";

    for (int i = 0; i < 10; ++i) {
        Vector3 p = bullet->GetTransform().Position();
        auto v = bullet->ProjectileRigidbody->Velocity();
        printf("DBG %d active %d pos %f %f %f vel %f %f %f player %f %f %f\n", i, bullet->GetObject().ActiveSelf(), p.x, p.y, p.z, v.x, v.y, v.z,
            PlayerMotor::PlayerPos.x, PlayerMotor::PlayerPos.y, PlayerMotor::PlayerPos.z);
        w.Frames(1);
    }
    ASSERT_TRUE(UntilDead(w, finn));
    EXPECT_FALSE(Contains(strongpoint.ConfederateSoldiersNear, &finn)) << "off the strongpoint's tally";
    EXPECT_EQ(strongpoint.Faction, 2) << "the Soviet man left there now holds it";
    EXPECT_EQ(PlayerStats::Instance->Kills, 1);
    EXPECT_EQ(PlayerStats::Instance->KillStreak, 1);
    EXPECT_EQ(GameManager::Instance->TotalKills, totalKills + 1);
    EXPECT_EQ(bullet->DistanceToTargetHit, 130);
    EXPECT_EQ(Headline(w), "Range: 130");
    EXPECT_FLOAT_EQ(skills.Sharpshooter, skills.SkillGainFraction);
    EXPECT_TRUE(Shows(w, "Sniper+"));
    EXPECT_TRUE(Shows(w, "Rebel Killed!"));
    EXPECT_FALSE(bullet->GetObject().ActiveSelf() && bullet->Renderer->Enabled()) << "spent: hidden";

    w.Seconds(0.15);
    EXPECT_FALSE(Contains(pool.ProjectilesReady, bullet));
    w.Seconds(0.1);
    EXPECT_TRUE(Contains(pool.ProjectilesReady, bullet)) << "back 0.2 s after the hit";
    EXPECT_FALSE(Contains(pool.ProjectilesFired, bullet));
    EXPECT_FALSE(bullet->GetObject().ActiveSelf());
    EXPECT_EQ(bullet->GetObject().Layer(), 0);
    EXPECT_EQ(bullet->GetTransform().Position(), Vector3(0.f));

    w.Seconds(0.6);
    EXPECT_FLOAT_EQ(skills.Xp, xp) << "the reward is paid a second after the kill";
    w.Seconds(0.2);
    EXPECT_FLOAT_EQ(skills.Xp, xp + 10.f) << "beyond the rifle's range: one reward";
}

} // namespace
