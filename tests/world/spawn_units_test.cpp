// The timed infantry spawner: a group of one to three riflemen of either side every period,
// ahead of the player and round him, by the chance the scene gives; switched off, none.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "world/SpawnUnitsManager.h"

namespace {

TestWorld Field() {
    TestWorld w = TestWorld::Load("tests/scenes/world/spawn_units.json");
    w.Frames(1);
    return w;
}

SpawnUnitsManager& Spawner() { return *SpawnUnitsManager::Instance; }
size_t Made() { return Spawner().SpawnedUnits.size(); }

// Every 30 s from the start a group of 1 to 3, each 50 to 149 m ahead along his facing, within
// 50 m aside and 25 m above him, each of its own side.
TEST(SpawnUnits, AGroupOfOneToThreeComesEveryThirtySecondsAheadOfThePlayer) {
    TestWorld w = Field();
    Transform& player = PlayerMotor::Instance->GetTransform();
    player.SetEulerAngles({0.f, 90.f, 0.f});        // facing east
    std::set<std::string> sides;
    size_t before = 0;
    for (int period = 0; period < 8; ++period) {
        w.Seconds(29.8);
        EXPECT_EQ(Made(), before) << "not before the period ends";
        const Vector3 p = player.Position(), ahead = player.Forward(), right = player.Right();
        w.Seconds(0.2);
        const size_t group = Made() - before;
        EXPECT_GE(group, 1u);
        EXPECT_LE(group, 3u);
        for (size_t i = before; i < Made(); ++i) {
            const Object* soldier = Spawner().SpawnedUnits[i].Get();
            ASSERT_TRUE(soldier);
            sides.insert(soldier->Tag);
            const Vector3 d = soldier->GetTransform().Position() - p;
            EXPECT_GE(glm::dot(d, ahead), 49.f);
            EXPECT_LT(glm::dot(d, ahead), 150.f);
            EXPECT_LE(std::fabs(glm::dot(d, right)), 50.5f);
        }
        before = Made();
    }
    EXPECT_EQ(sides.size(), 2u) << "both sides come";
}

TEST(SpawnUnits, TheChanceAndTheSwitchDecideWhetherAPeriodBringsAGroup) {
    struct Case {
        float Frequency;
        bool On;
        int MinGroups, MaxGroups;
    };
    for (const Case& c : {Case{0.f, true, 0, 0}, Case{0.5f, true, 12, 28}, Case{1.f, false, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Frequency << (c.On ? " on" : " off"));
        TestWorld w = Field();
        Spawner().SpawnFrequency = c.Frequency;
        Spawner().SpawnOn = c.On;
        int groups = 0;
        for (int period = 0; period < 40; ++period) {
            const size_t before = Made();
            w.Seconds(30);
            groups += Made() > before ? 1 : 0;
            // Only the count matters here: the men go, to keep the field light.
            for (size_t i = before; i < Made(); ++i)
                if (Object* soldier = Spawner().SpawnedUnits[i].Get()) w.Kill(*soldier);
        }
        EXPECT_GE(groups, c.MinGroups);
        EXPECT_LE(groups, c.MaxGroups);
    }
}

} // namespace
