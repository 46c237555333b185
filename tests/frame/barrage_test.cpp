// The officer's support on the battle screen, driven as a player drives it: with the sabre and
// revolver taken from the tool menu he asks for a barrage, whose shells fall 125 m ahead of where he
// stood once its delay has passed, for as long as it lasts, while its button stays away for three
// minutes; and he marks the ground he looks at for the guns, a mark that lapses 30 to 45 s later.
#include <gtest/gtest.h>

#include <vector>

#include "artillery/ArtilleryManager.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "frame/ranks.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "world/TerrainModManager.h"

namespace {

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

// A Finnish infantryman of rank 2 with the officer's weapons in hand, the tool menu shut again.
TestWorld OfficerInBattle(uint32_t seed = 1) {
    TestWorld w = TestWorld::Empty({.Seed = seed});
    EnterGameMain(w, [](GameManager& gm) { gm.ArmyBranchType = 1; });
    w.Seconds(1);
    Promote(2);
    ui::Click(w.Find("ToolButton"));
    ui::Click(w.Find("OfficerWeaponsButton"));
    ui::Click(w.Find("ToolButton"));
    return w;
}

float Ground(const Vector3& at) {
    TerrainModManager* ground = TerrainModManager::Instance;
    return ground->TerrainMain->Origin().y + ground->GetTerrainHeight(at);
}

Vector3 Where(const Object& o) { return o.GetTransform().Position(); }

struct Burst {
    double At;                                 // seconds after the request
    Vector3 Impact;                            // where the impact was placed
    float GroundThen;                          // the ground's height there as it was placed
};

TEST(Barrage, ShellsFallAheadOfWhereHeStoodAfterTheDelayUntilTheBarrageEndsAndTheButtonComesBackInThreeMinutes) {
    TestWorld w = OfficerInBattle();
    ASSERT_TRUE(Shown(w, "OfficerUI"));
    ASSERT_TRUE(Shown(w, "OfficerBarrageButton"));
    const ArtilleryManager& artillery = *ArtilleryManager::Instance;
    const Transform& body = PlayerMotor::Player->GetTransform();
    const Vector3 target = body.Position() + 125.f * body.Forward();

    ui::Click(w.Find("OfficerBarrageButton"));
    const double asked = w->Now();
    EXPECT_FALSE(Shown(w, "OfficerBarrageButton"));
    EXPECT_TRUE(Shown(w, "BarrageMarker"));
    EXPECT_LT(glm::distance(artillery.PositionToBeBombarded, target), 0.5f);

    // He walks off at once; the barrage keeps to where he stood.
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 200.f}, 1.0);
    EXPECT_FALSE(Shown(w, "BarrageMarker")) << "the marker shows for a second";

    std::vector<Burst> impacts;
    int blastsSeen = 0;
    const Object* last = nullptr;
    while (w->Now() - asked < 60.0) {
        w.Seconds(0.1);
        if (Object* impact = artillery.ArtilleryShell.Get(); impact && impact != last) {
            last = impact;
            impacts.push_back({w->Now() - asked, Where(*impact), Ground(Where(*impact))});
        }
        if (Object* blast = w.TryFind("BlastMortar")) {
            ++blastsSeen;
            const Vector3 at = Where(*blast);
            EXPECT_LE(std::abs(at.x - target.x), 52.f);
            EXPECT_LE(std::abs(at.z - target.z), 52.f);
            EXPECT_NEAR(at.y, Ground(at), 1.f) << "a shell bursts where it strikes the ground";
        }
    }
    ASSERT_FALSE(impacts.empty()) << "no shell fell";
    EXPECT_GE(impacts.front().At, 10.5 - 0.05) << "the first shell falls one wait after the ten seconds' delay";
    EXPECT_LE(impacts.back().At, 40.0 + 0.05) << "the barrage lasts thirty seconds";
    EXPECT_GE(impacts.size(), 15u);            // a shell every half second to two seconds
    EXPECT_LE(impacts.size(), 60u);
    for (const Burst& b : impacts) {
        EXPECT_LE(std::abs(b.Impact.x - target.x), 50.f);
        EXPECT_LE(std::abs(b.Impact.z - target.z), 50.f);
        const float below = b.GroundThen - b.Impact.y;     // later craters may deepen the ground there
        EXPECT_GE(below, 10.f);
        EXPECT_LE(below, 15.f);
    }
    EXPECT_GT(blastsSeen, 0) << "the shells burst";
    EXPECT_EQ(w.Count("BarrageShellImpact"), 0) << "each impact is gone 12 s after it fell";

    // The battle goes on round him for the three minutes, and he may fall and drop his weapons
    // meanwhile: the button itself is what stays away.
    w.Seconds(179.8 - (w->Now() - asked));
    EXPECT_FALSE(w.Find("OfficerBarrageButton").ActiveSelf()) << "locked for three minutes";
    w.Seconds(0.4);
    EXPECT_TRUE(w.Find("OfficerBarrageButton").ActiveSelf());
}

// He looks down at the ground, or up at the sky, by the right stick.
void Look(TestWorld& w, float push, double seconds) { w.HoldStick(ui::Center(w.Find("RightStick")), {0.f, push}, seconds); }

TEST(Barrage, TheMarkGoesWhereHeLooksAndLapsesThirtyToFortyFiveSecondsAfterHisLastTap) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        TestWorld w = OfficerInBattle(seed);
        const ArtilleryManager& artillery = *ArtilleryManager::Instance;
        ASSERT_FALSE(artillery.PlayerMarkPosActive);
        Look(w, -150.f, 0.3);
        ui::Click(w.Find("MarkTargetButton"));
        ASSERT_TRUE(artillery.PlayerMarkPosActive);
        const Vector3 mark = artillery.PlayerMarkPos;
        EXPECT_NEAR(mark.y, Ground(mark), 0.1f) << "the mark lies on the ground";
        EXPECT_LT(glm::distance(mark, Where(*PlayerMotor::Player)), 100.f);

        // Twenty seconds on he taps it looking at the sky: the mark stays, its lapse starts again.
        w.Seconds(20);
        Look(w, 300.f, 0.7);
        ui::Click(w.Find("MarkTargetButton"));
        const double retapped = w->Now();
        EXPECT_EQ(artillery.PlayerMarkPos, mark) << "a look that meets nothing moves no mark";
        w.Seconds(29.9);
        EXPECT_TRUE(artillery.PlayerMarkPosActive) << "lapsed before 30 s had passed since the last tap";
        w.Seconds(45.1 - (w->Now() - retapped));
        EXPECT_FALSE(artillery.PlayerMarkPosActive) << "still set 45 s after the last tap";
        EXPECT_EQ(artillery.PlayerMarkPos, mark) << "a lapsed mark keeps its point";
    }
}

} // namespace
