// Two squads of the game's riflemen, one of each side, 120 m apart: they find each other through
// their pulsed sensors, fire and fall on both sides within a minute; with a ridge between them
// nobody fires through the hill; a seeded battle repeats exactly, every change of state and
// every death at the same frame; and a brain's pass asks for its shot once however many targets
// it attacks, as asking again at the same moment changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "infantry/AmmoPoolAI.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/StateDump.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "support/TestWorld.h"

namespace {

constexpr int SquadSize = 6;
constexpr float Gap = 120.f;                   // metres between the two lines
constexpr float RidgeHeight = 12.f;            // metres, halfway between them
constexpr float GroundHeight = 5.f;            // the fixture's ground, above the sea

// The ground: 256 m square around the field at 2 m a sample, flat, or with a ridge across it
// halfway between the lines, 40 m wide at its foot.
void ShapeGround(TestWorld& w, float ridgeHeight) {
    Terrain& ground = *w.Find("Ground").GetComponent<Terrain>();
    TerrainData::Settings settings;
    settings.HeightmapResolution = 129;
    settings.Size = {256.f, 20.f, 256.f};
    auto data = std::make_shared<TerrainData>(settings);
    HeightBlock heights(129, 129, 0.f);
    for (int row = 0; row < 129; ++row) {
        const float z = ground.Origin().z + 2.f * static_cast<float>(row);
        const float h = ridgeHeight * std::max(0.f, 1.f - std::abs(z - Gap * 0.5f) / 20.f);
        for (int column = 0; column < 129; ++column) heights(row, column) = h / settings.Size.y;
    }
    data->SetHeights(heights);
    ground.SetData(data);
}

struct Battle {
    TestWorld World;
    std::vector<Object*> Men;                  // the Finns first, then the Soviets
};

Battle TwoSquads(uint32_t seed, float ridgeHeight) {
    Battle b{TestWorld::Load("tests/scenes/infantry/brain_battle.json", {.Seed = seed}), {}};
    ShapeGround(b.World, ridgeHeight);
    for (int i = 0; i < SquadSize; ++i) {
        const float x = 3.f * static_cast<float>(i) - 7.5f;
        b.Men.push_back(&b.World.Spawn("SoldierS", {x, GroundHeight, 0.f}));
    }
    for (int i = 0; i < SquadSize; ++i) {
        const float x = 3.f * static_cast<float>(i) - 7.5f;
        b.Men.push_back(&b.World.Spawn("SoldierN", {x, GroundHeight, Gap}, {0.f, 180.f, 0.f}));
    }
    return b;
}

struct Death {
    int Man;
    uint64_t Frame;
    bool operator==(const Death&) const = default;
};

// A man's change of state, as the frame it was seen in.
struct Change {
    int Man;
    uint64_t Frame;
    int Opmode;
    bool operator==(const Change&) const = default;
};

struct Outcome {
    std::vector<Death> Deaths;
    std::vector<Change> Changes;
    bool Attacked = false;                     // someone fired or charged
    bool Fired = false;                        // a bullet left the pool
    int FinnsDead = 0, SovietsDead = 0;
};

Outcome Fight(Battle& b, double seconds) {
    Outcome out;
    std::vector<bool> dead(b.Men.size(), false);
    std::vector<int> state(b.Men.size(), 0);
    const double end = b.World->Now() + seconds;
    while (b.World->Now() < end) {
        b.World.Frames(1);
        if (AmmoPoolAI::Instance && !AmmoPoolAI::Instance->RifleBulletsFired.empty()) out.Fired = true;
        for (std::size_t i = 0; i < b.Men.size(); ++i) {
            const SoldierMotor& body = *b.Men[i]->GetComponent<SoldierMotor>();
            if (body.Opmode == 2 || body.Opmode == 3) out.Attacked = true;
            if (body.Opmode != state[i]) {
                state[i] = body.Opmode;
                out.Changes.push_back({static_cast<int>(i), b.World->FrameCount(), body.Opmode});
            }
            if (dead[i] || !body.Dead) continue;
            dead[i] = true;
            out.Deaths.push_back({static_cast<int>(i), b.World->FrameCount()});
            ++(static_cast<int>(i) < SquadSize ? out.FinnsDead : out.SovietsDead);
        }
    }
    return out;
}

TEST(InfantryBattle, SquadsOfBothSidesFindEachOtherFireAndFallWithinAMinute) {
    Battle b = TwoSquads(3, 0.f);
    const Outcome out = Fight(b, 60);
    EXPECT_TRUE(out.Fired);
    EXPECT_GE(out.FinnsDead, 1);
    EXPECT_GE(out.SovietsDead, 1);
}

TEST(InfantryBattle, NobodyFiresThroughARidgeThatHidesTheOtherSide) {
    {
        Battle open = TwoSquads(3, 0.f);
        ASSERT_TRUE(Fight(open, 20).Attacked) << "on open ground the squads attack each other";
    }
    Battle b = TwoSquads(3, RidgeHeight);
    const Outcome out = Fight(b, 60);
    EXPECT_FALSE(out.Attacked);
    EXPECT_FALSE(out.Fired);
    EXPECT_TRUE(out.Deaths.empty());
    // They did see each other through the hill: the sensor is a sphere, not a line of sight.
    const auto seen = std::count_if(b.Men.begin(), b.Men.end(),
                                    [](Object* m) { return !m->GetComponent<SoldierAI>()->Targets.empty(); });
    EXPECT_GT(seen, 0);
}

TEST(InfantryBattle, ASeededBattleRepeatsExactly) {
    auto run = [] {
        Battle b = TwoSquads(11, 0.f);
        return Fight(b, 40);
    };
    const Outcome a = run();
    const Outcome b = run();
    ASSERT_FALSE(a.Changes.empty());
    EXPECT_EQ(a.Changes, b.Changes);
    EXPECT_EQ(a.Deaths, b.Deaths);
}

// A pass attacks each target it sees, each attack asking for the shot two seconds on; the pass
// asks once. The battle goes the same as when each of those attacks asks again at that moment:
// a rifleman's analysis is run by hand amid the battle, then as many more calls asked as he has
// targets, and the battle after is compared with the one without them.
TEST(InfantryBattle, AShotAskedAgainAtTheSameMomentChangesNothing) {
    struct Case {
        uint32_t Seed;
        double At;                             // seconds into the battle
        int Man;
    };
    const Case cases[] = {{11, 10.0, 0}, {11, 14.0, 2}, {12, 12.0, 7}};
    bool anyFired = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.Seed << " at " << c.At << " s, man " << c.Man);
        auto run = [&](bool askAgain, std::size_t& targets) {
            Battle b = TwoSquads(c.Seed, 0.f);
            Fight(b, c.At);
            SoldierAI& brain = *b.Men[c.Man]->GetComponent<SoldierAI>();
            targets = brain.Targets.size();
            brain.TargetAnalysis();
            if (askAgain)
                for (std::size_t i = 0; i < targets; ++i) brain.Invoke("FireMusket", 2.f);
            const Outcome after = Fight(b, 5.0);
            anyFired = anyFired || after.Fired;
            return std::make_pair(after, StateDump::Text(b.World.GetWorld()));
        };
        std::size_t targets = 0, again = 0;
        const auto once = run(false, targets);
        const auto many = run(true, again);
        ASSERT_EQ(targets, again);
        EXPECT_GT(targets, 1u);
        EXPECT_EQ(once.first.Changes, many.first.Changes);
        EXPECT_EQ(once.first.Deaths, many.first.Deaths);
        EXPECT_TRUE(once.second == many.second);
    }
    EXPECT_TRUE(anyFired);
}

} // namespace
