// The camp's finds and an army camp reached on foot from the first scene: the new game's player
// walks to the wood find east of his start place and gets its wood; the Soviet player sent to the
// front walks into the Red Camp and its panel names it and counts his side in it (him among them).
// On GameMain's clock the church rings at noon, the daily wood site fills and the factories roll out;
// left to run from the morning the church outlasts the factories' first tanks and rings at noon.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "artillery/DestructionControl.h"
#include "camp/CampManager.h"
#include "camp/ChurchControl.h"
#include "camp/FactoryControl.h"
#include "camp/ResFoundControl.h"
#include "camp/ResManager.h"
#include "frame/front_road.h"
#include "frame/game_main.h"
#include "frame/TimeManager.h"
#include "front/StrongpointControl.h"
#include "persistence/campaign.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/TankMotor.h"

namespace {

// He turns to face the place (as the look stick turns him) and walks there; false when he does
// not get within the distance in a minute.
bool WalkTo(TestWorld& w, Vector3 to, float within) {
    Object& player = *PlayerMotor::Player;
    const Vector3 from = player.GetTransform().Position();
    const float heading = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    player.GetComponent<Rigidbody>()->Teleport(from, Math::Euler({0.f, heading, 0.f}));
    w.Frames(2);
    w.PressKey("w");
    for (int frame = 0; frame < 30 * 60 && front_road::FlatDistance(player.GetTransform().Position(), to) > within; ++frame)
        w.Frames(1);
    w.ReleaseKey("w");
    return front_road::FlatDistance(player.GetTransform().Position(), to) <= within;
}

TEST(CampRoad, TheNewGamesPlayerWalksToTheWoodFindAndGetsItsWood) {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    const float wood = ResManager::Instance->Wood;
    Object& find = w.Find("WoodFind");
    ASSERT_TRUE(WalkTo(w, find.GetTransform().Position(), 2.f));
    w.Seconds(2.1);
    EXPECT_FLOAT_EQ(ResManager::Instance->Wood, wood + 10.f);
    EXPECT_EQ(Line(w, "QuickHeadlineTextDisplay"), "Wood +10");
    EXPECT_FALSE(find.ActiveSelf());
}

TEST(CampRoad, WalkingIntoACampShowsItsNameAndHowManyOfHisSideAreIn) {
    TestWorld w = TestWorld::Empty();
    WalkToTheFront(w, 1);
    Object& camp = w.Find("RedCamp");
    ASSERT_TRUE(WalkTo(w, camp.GetTransform().Position(), 4.f));
    w.Seconds(1);
    ASSERT_TRUE(w.Find("CampUI").ActiveInHierarchy());
    EXPECT_EQ(Line(w, "CampName"), "Red Camp");
    const StrongpointControl& point = *camp.GetComponent<StrongpointControl>();
    const std::size_t in = point.UnionSoldiersNear.size();
    EXPECT_GE(in, 1u) << "he is in it";
    EXPECT_EQ(Line(w, "CampSoldierCount"), "Soldiers: " + std::to_string(in));
    // With no camp to read the panel shows nothing rather than what it last read.
    Destroy(&camp);
    w.Frames(2);
    EXPECT_EQ(Line(w, "CampName"), "");
    EXPECT_EQ(Line(w, "CampSoldierCount"), "");
}

// GameMain's clock runs an hour of the day a minute and keeps the camp's hours: from a clock set
// (as a resumed game sets it) a minute before noon the church rings and the day's wood waits at its
// site for him to collect; a minute before eight of the next day both factories roll out a tank.
TEST(CampRoad, OnGameMainsClockTheBellsRingAtNoonTheWoodComesAndTheFactoriesRollOutAtEight) {
    TestWorld w = EnterGameMain();
    ASSERT_NE(TimeManager::Instance, nullptr);
    EXPECT_EQ(TimeManager::Instance->GameHours, 8) << "the day starts at eight";
    TimeManager::Instance->RestoreClock(0, 0, 11, 59);
    const AudioSource& bells = *w.Find("ChurchBells").GetComponent<AudioSource>();
    Object& goods = *w.Find("DailyWoodSite").GetComponent<ResFoundControl>()->MeshObjects.front();
    EXPECT_FALSE(goods.ActiveSelf()) << "nothing before noon";
    bool rang = false;
    for (int step = 0; step < 4 * 16; ++step) {
        w.Seconds(0.25);
        rang = rang || bells.IsPlaying();
    }
    EXPECT_EQ(TimeManager::Instance->GameHours, 12);
    EXPECT_TRUE(rang) << "the bells at noon";
    ASSERT_TRUE(goods.ActiveSelf()) << "noon's wood";
    const float wood = ResManager::Instance->Wood;
    ASSERT_TRUE(WalkTo(w, w.Find("DailyWoodSite").GetTransform().Position(), 2.f));
    w.Seconds(2.1);
    EXPECT_FLOAT_EQ(ResManager::Instance->Wood, wood + 10.f);
    EXPECT_FALSE(goods.ActiveSelf());

    TimeManager::Instance->RestoreClock(0, 1, 7, 59);
    std::vector<const FactoryControl*> factories;
    for (const char* name : {"FinnishTankFactory", "SovietTankFactory"}) {
        factories.push_back(w.Find(name).GetComponent<FactoryControl>());
        EXPECT_FALSE(factories.back()->Tank) << name << ": none before eight";
    }
    w.Seconds(15.5);
    for (const FactoryControl* factory : factories) {
        SCOPED_TRACE(factory->GetObject().Name);
        const Object* tank = factory->Tank.Get();
        ASSERT_NE(tank, nullptr);
        ASSERT_NE(tank->GetComponentInChildren<TankMotor>(), nullptr);
        EXPECT_EQ(tank->GetComponentInChildren<TankMotor>()->Sector, 6);
    }
}

// A game begun from the menu, its clock left to run: both factories roll out a tank in the first
// minute, and the fights they go to leave the village church standing to ring its bells at noon.
TEST(CampRoad, LeftToRunFromTheMorningTheChurchOutlastsTheFactoriesTanksAndRingsAtNoon) {
    TestWorld w = EnterGameMain();
    const ChurchControl& church = *w.Find("VillageChurch").GetComponentInChildren<ChurchControl>();
    ASSERT_NE(church.RefDestructionControl.Get(), nullptr);
    const DestructionControl& walls = *church.RefDestructionControl;
    const float hp = walls.HP;
    const AudioSource& bells = *w.Find("ChurchBells").GetComponent<AudioSource>();
    w.Seconds(15.5);
    for (const char* name : {"FinnishTankFactory", "SovietTankFactory"})
        ASSERT_NE(w.Find(name).GetComponent<FactoryControl>()->Tank.Get(), nullptr) << name << ": its morning tank";

    bool rang = false;
    for (int step = 0; step < 4 * 5 * 60 && !rang; ++step) {
        w.Seconds(0.25);
        rang = bells.IsPlaying();
        ASSERT_FALSE(rang && TimeManager::Instance->GameHours != 12) << "bells at " << TimeManager::Instance->GameHours;
    }
    EXPECT_TRUE(rang) << "no bells by " << TimeManager::Instance->GameHours << ":" << TimeManager::Instance->GameMinutes;
    EXPECT_EQ(TimeManager::Instance->GameHours, 12);
    EXPECT_FALSE(church.Destroyed);
    EXPECT_EQ(walls.HP, hp) << "the tanks' shells reached the church";
}

} // namespace
