// Residents coming out of a building around the player: how many are due by day at each quality
// level and at night, where they come out, the cap on civilians out, and a nation that houses
// nobody yet.
#include <gtest/gtest.h>

#include <cmath>

#include "government/CivilianManager.h"
#include "government/NationManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "platform/Application.h"
#include "platform/Object.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Day = "tests/scenes/nation/plots_residents.json";
constexpr const char* Night = "tests/scenes/nation/plots_residents_night.json";

BuildingControl& Block(TestWorld& w) { return *w.Find("Block").GetComponent<BuildingControl>(); }

// One timer cycle of the building has run by then: its start is spread over 10 s, then it waits 10.
// A start drawn in the first fifth of a second would fit a second cycle into 20.2 s (at night it
// sends two thirds back in), so the wait ends at the first cycle that lets anyone out.
void FirstCycle(TestWorld& w) {
    for (int tenth = 0; tenth < 202 && Block(w).ResidentsSpawned.empty(); ++tenth) w.Seconds(0.1);
}

} // namespace

TEST(Residents, AHundredResidentBuildingLetsOutByQualityByDayAndTwoAtNight) {
    struct Case {
        const char* Scene;
        int Quality;
        size_t Out;
    };
    const int quality = Application::QualityLevel();
    for (const Case c : {Case{Day, 1, 2}, Case{Day, 2, 4}, Case{Day, 3, 5}, Case{Day, 0, 5}, Case{Night, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << c.Scene << " quality " << c.Quality);
        Application::SetQualityLevel(c.Quality);
        TestWorld w = TestWorld::Load(c.Scene);
        FirstCycle(w);
        EXPECT_EQ(Block(w).ResidentsSpawned.size(), c.Out);
        EXPECT_EQ(Block(w).ResidentsSimulated, 0);
        for (const ObjectRef& person : Block(w).ResidentsSpawned) {
            const SoldierMotor& motor = *person->GetComponent<SoldierMotor>();
            EXPECT_EQ(motor.HomeBuilding.Get(), &Block(w));
            if (!motor.Rebel) {
                EXPECT_EQ(person->GetComponent<SoldierAI>()->Faction, 2) << "the building's faction";
            }
        }
    }
    Application::SetQualityLevel(quality);
}

TEST(Residents, WithoutADoorTheyComeOutTwelveMetresInFront) {
    TestWorld w = TestWorld::Load(Day);
    FirstCycle(w);
    EXPECT_EQ(Block(w).ExitPos, Vector3(0.f, 0.f, 42.f));
    ASSERT_FALSE(Block(w).ResidentsSpawned.empty());
    const Vector3 at = Block(w).ResidentsSpawned.back()->GetTransform().Position();
    EXPECT_LE(std::abs(at.x), 4.f) << "within 2 m of the door, and a few steps since";
    EXPECT_LE(std::abs(at.z - 42.f), 4.f);
}

TEST(Residents, NoneComeOutBeyondTheCivilianCapAndNoneWhileNothingIsHoused) {
    {
        TestWorld w = TestWorld::Load(Day);
        CivilianManager::Instance->MaxCiviliansDeployed = 0;
        FirstCycle(w);
        EXPECT_TRUE(Block(w).ResidentsSpawned.empty());
        EXPECT_EQ(Block(w).ResidentsSimulated, 0) << "the due count is zeroed all the same";
    }
    {
        // Five are due, two places are left: two come out, though none of the five has started.
        TestWorld w = TestWorld::Load(Day);
        w.Frames(1);
        CivilianManager::Instance->MaxCiviliansDeployed = CivilianManager::Instance->CiviliansDeployed + 2;
        FirstCycle(w);
        EXPECT_EQ(Block(w).ResidentsSpawned.size(), 2u);
    }
    {
        // Only tent camps so far: the housing is 0 and nobody is due (no infinite count).
        TestWorld w = TestWorld::Load(Day);
        w.Frames(1);
        NationManager::Instance->HousingCapacity = 0.f;
        FirstCycle(w);
        EXPECT_TRUE(Block(w).ResidentsSpawned.empty());
    }
}
