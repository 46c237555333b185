// The camp's finds, daily sites and buildings as the player meets them: he walks up to a find and
// gets its goods in the headline; a daily site's goods come at noon and six; a church rings at noon
// and may send soldiers out; a factory rolls out a tank at eight; a house shelters him while it
// stands and lets go of him when it no longer does; a field kitchen feeds him back to 100 once a
// minute. On tests/scenes/camp/camp_life.json, its clock at noon.
#include <gtest/gtest.h>

#include <string>

#include "artillery/DestructionControl.h"
#include "camp/ChurchControl.h"
#include "camp/FactoryControl.h"
#include "camp/HouseControl.h"
#include "camp/ResFoundControl.h"
#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "persistence/campaign.h"
#include "platform/AudioSource.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "support/TestWorld.h"
#include "vehicles/TankMotor.h"

namespace {

// Returned by value, so every test, and every case of a loop that calls this inside it, gets a
// world of its own: stock, clock and hit points changed in one case don't reach the next.
TestWorld AtCamp() {
    TestWorld w = TestWorld::Load("tests/scenes/camp/camp_life.json");
    w.Frames(2);
    return w;
}

// He stands this far east of the object, at its height.
void StandBy(TestWorld& w, const char* name, float metres) {
    // The place is read before he is moved, because the last step of this helper shifts the object
    // itself. A test that uses the object's position must therefore read it after this call, not
    // before.
    const Vector3 at = w.Find(name).GetTransform().Position();
    PlayerMotor::Player->GetComponent<Rigidbody>()->Teleport(at + Vector3(metres, 0.05f, 0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    // The step below reads PlayerPos, so a frame has to run after the teleport for it to tell
    // where he now stands.
    w.Frames(1);
    // The find measures from his body's place; put it level with him.
    w.Find(name).GetTransform().SetPosition(PlayerMotor::PlayerPos - Vector3(metres, 0.f, 0.f));
}

// Looks at direct children, not at deeper descendants.
Object& ChildNamed(Object& parent, const char* name) {
    for (Object* child : parent.GetTransform().Children())
        if (child->Name == name) return *child;
    // A function that returns a value can't use a fatal ASSERT, so a miss is recorded as a failure
    // and the parent is handed back to keep the reference valid; the test then runs on against the
    // parent.
    ADD_FAILURE() << parent.Name << " has no " << name;
    return parent;
}

std::string Headline(TestWorld& w) { return Line(w, "QuickHeadlineTextDisplay"); }

TEST(Finds, AFindWithinItsRangeIsCollectedOnceWithItsHeadline) {
    struct Case {
        const char* Find;
        float Metres;
        float ResManager::*Stock;              // none: experience
        float Gain;
        const char* Told;
    };
    // The first two cases bracket the range: 2.9 m collects, 3 m does not. Coal is paid into Stone
    // though its headline says Coal. The headline rounds halves to the even number while the stock
    // keeps the fraction: 7.5 is told as 8, 2.5 as 2.
    for (const Case& c : {Case{"WoodFind", 2.9f, &ResManager::Wood, 10.f, "Wood +10"},
                          Case{"WoodFind", 3.f, &ResManager::Wood, 0.f, ""},
                          Case{"CoalFind", 1.f, &ResManager::Stone, 10.f, "Coal +10"},
                          Case{"TobaccoFind", 1.f, nullptr, 10.f, "Xp +10"},
                          Case{"LargeWoodFind", 1.f, &ResManager::Wood, 7.5f, "Wood +8"},
                          Case{"SmallWoodFind", 1.f, &ResManager::Wood, 2.5f, "Wood +2"}}) {
        SCOPED_TRACE(std::string(c.Find) + " at " + std::to_string(c.Metres));
        TestWorld w = AtCamp();
        StandBy(w, c.Find, c.Metres);
        // Gains are measured as a difference, so the stock the scene begins with doesn't matter. A
        // null Stock must be tested before the member pointer is used; it switches the reading to
        // experience.
        const float before = c.Stock ? ResManager::Instance->*c.Stock : SkillManager::Instance->Xp;
        // The same wait serves every case, so the zero at 3 m means something: at 2.9 m this time
        // is enough to collect.
        w.Seconds(2.1);
        const float after = c.Stock ? ResManager::Instance->*c.Stock : SkillManager::Instance->Xp;
        EXPECT_FLOAT_EQ(after - before, c.Gain);
        EXPECT_EQ(Headline(w), c.Told);
        // A gain of zero doubles as the mark of a find out of reach, which must still be active.
        EXPECT_EQ(w.Find(c.Find).ActiveSelf(), c.Gain == 0.f) << "a collected find is gone";
        w.Seconds(4.1);
        const float later = c.Stock ? ResManager::Instance->*c.Stock : SkillManager::Instance->Xp;
        EXPECT_FLOAT_EQ(later, after) << "once";
    }
}

TEST(Finds, NoFindIsCollectedAtSeaAndOneWithoutAChanceNeverExists) {
    TestWorld w = AtCamp();
    EXPECT_FALSE(w.Find("AbsentFind").ActiveSelf());
    StandBy(w, "WoodFind", 1.f);
    // At 1 m he is well within the range, so sailing is what holds the find back; the wait is
    // about twice what suffices on land.
    PlayerMotor::Instance->Sailing = true;
    const float wood = ResManager::Instance->Wood;
    w.Seconds(4.1);
    EXPECT_FLOAT_EQ(ResManager::Instance->Wood, wood);
    EXPECT_TRUE(w.Find("WoodFind").ActiveSelf()) << "it waits";
}

TEST(DailySites, GoodsComeAtNoonAreTakenOnceAndComeAgainAtSix) {
    TestWorld w = AtCamp();
    // This reference is kept through both deliveries: the goods are expected to be hidden and
    // shown again, not replaced.
    Object& goods = ChildNamed(w.Find("DailyWoodSite"), "DailySupplySiteGoods");
    EXPECT_FALSE(goods.ActiveSelf()) << "hidden until noon's test";
    w.Seconds(15.5);
    EXPECT_TRUE(goods.ActiveSelf());
    StandBy(w, "DailyWoodSite", 1.f);
    const float wood = ResManager::Instance->Wood;
    w.Seconds(2.1);
    EXPECT_FLOAT_EQ(ResManager::Instance->Wood, wood + 10.f);
    EXPECT_FALSE(goods.ActiveSelf());
    w.Seconds(4.1);
    EXPECT_FLOAT_EQ(ResManager::Instance->Wood, wood + 10.f) << "taken once";
    // He is taken away from the site first; left beside it, he could collect the evening's goods
    // before they are checked.
    StandBy(w, "VillageChurch", 30.f);
    w.Seconds(120);                            // past noon's cooldown
    TimeManager::Instance->RestoreClock(0, 0, 18, 0);
    w.Seconds(15.5);
    EXPECT_TRUE(goods.ActiveSelf()) << "six o'clock's goods";
}

TEST(DailySites, ASiteTiedToAHouseAtSixtyHitPointsMakesNothing) {
    TestWorld w = AtCamp();
    // Sixty itself is the value tried, set before the wait in which an untied site gets its goods
    // at noon.
    w.Find("CampHouse").GetComponent<DestructionControl>()->HP = 60.f;
    w.Seconds(15.5);
    EXPECT_FALSE(ChildNamed(w.Find("TiedSite"), "DailySupplySiteGoods").ActiveSelf());
}

int Soviets(TestWorld& w) { return w.Count("SoldierN"); }

TEST(Church, AtNoonItRingsAndInTheCampaignSendsSoldiersTwelveMetresBeforeIt) {
    struct Case {
        const char* Name;
        int GameMode;
        float HP;
        bool Rings, Soldiers;
    };
    for (const Case& c : {Case{"campaign", 0, 140.f, true, true}, Case{"sandbox", 1, 140.f, true, false},
                          Case{"59 hit points", 0, 59.f, false, false}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = AtCamp();
        GameManager::Instance->GameMode = c.GameMode;
        Object& church = w.Find("VillageChurch");
        church.GetComponent<DestructionControl>()->HP = c.HP;
        const int before = Soviets(w);
        bool rang = false;
        const Vector3 door = church.GetTransform().Position() + 12.f * church.GetTransform().Forward();
        // Noon lasts an hour of this clock: a peal every 120 s, and a draw each time. Each newcomer is
        // looked at in the quarter second he comes out, before he walks off.
        int seen = before;
        // 2400 steps of 0.25 s make 600 s, room for about five peals. The loop runs its full
        // length, so a silent church is silent throughout.
        for (int step = 0; step < 2400; ++step) {
            w.Seconds(0.25);
            // Once true it stays true, so a peal that ends before the loop does still counts.
            rang = rang || w.Find("ChurchBells").GetComponent<AudioSource>()->IsPlaying();
            const int now = Soviets(w);
            if (now == seen) continue;
            seen = now;
            const Vector3 at = church.GetComponent<ChurchControl>()->Soldier->GetTransform().Position();
            // Height is left out, and the 1.5 m allows for steps taken before the sample.
            EXPECT_LT(glm::distance(Vector2(at.x, at.z), Vector2(door.x, door.z)), 1.5f);
        }
        EXPECT_EQ(rang, c.Rings);
        EXPECT_EQ(Soviets(w) > before, c.Soldiers);
        EXPECT_EQ(church.GetComponent<ChurchControl>()->Destroyed, c.HP < 60.f);
    }
}

TEST(Factory, AtEightInTheCampaignATankRollsOutSixteenMetresBeforeItForSectorSix) {
    TestWorld w = AtCamp();
    TimeManager::Instance->RestoreClock(0, 0, 8, 0);
    const Object& factory = w.Find("SovietTankFactory");
    w.Seconds(15.5);
    // Fatal, because the next line dereferences the tank.
    ASSERT_TRUE(factory.GetComponent<FactoryControl>()->Tank);
    const Object& tank = *factory.GetComponent<FactoryControl>()->Tank;
    const Vector3 gate = factory.GetTransform().Position() + 16.f * factory.GetTransform().Forward();
    EXPECT_LT(glm::distance(Vector2(tank.GetTransform().Position().x, tank.GetTransform().Position().z), Vector2(gate.x, gate.z)), 1.f);
    ASSERT_NE(tank.GetComponentInChildren<TankMotor>(), nullptr);
    EXPECT_EQ(tank.GetComponentInChildren<TankMotor>()->Sector, 6);
}

// A house that stops looking for him lets go of him: leaving it, its wreck and its fire all end the
// shelter.
TEST(Houses, AHouseSheltersHimWhileHeIsInItAndLetsGoWhenHeLeavesOrItIsWrecked) {
    struct Case {
        const char* Name;
        bool Leave, Wreck, Fire;
    };
    for (const Case& c : {Case{"he walks off", true, false, false}, Case{"it is wrecked", false, true, false},
                          Case{"it is set on fire", false, false, true}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = AtCamp();
        StandBy(w, "CampHouse", 3.5f);
        w.Seconds(3.1);
        // Fatal, because without shelter to begin with the check for its end would pass without
        // proving anything.
        ASSERT_TRUE(PlayerMotor::Instance->InHouse) << "sheltered within 4 m";
        Object& house = w.Find("CampHouse");
        if (c.Leave) StandBy(w, "VillageChurch", 30.f);
        if (c.Wreck) house.GetComponent<DestructionControl>()->HP = 50.f;
        if (c.Fire) house.GetComponent<HouseControl>()->HouseFireStart();
        w.Seconds(3.1);
        EXPECT_FALSE(PlayerMotor::Instance->InHouse);
        if (c.Fire) {
            EXPECT_TRUE(house.GetComponent<DestructionControl>()->FireStarted);
            // 3.1 s have already passed since the fire began, so this brings it to 4.6 s.
            w.Seconds(1.5);
            const MeshRenderer& walls = *ChildNamed(house, "CampHouseWalls").GetComponent<MeshRenderer>();
            EXPECT_EQ(walls.Material.Color, house.GetComponent<HouseControl>()->Black.Color) << "blackened 4 s on";
        }
    }
}

TEST(FieldKitchen, AHurtPlayerIsFedBackToAHundredAndWarmedOnceAMinute) {
    TestWorld w = AtCamp();
    PlayerStats::Instance->Health = 80;
    // Starting from 0.3, a gain of 0.4 gives 0.7; the tolerance leaves room for drift during the
    // wait.
    PlayerMotor::Instance->PlayerTemperatureFactor = 0.3f;
    StandBy(w, "CampFieldKitchen", 2.f);
    w.Seconds(2.1);
    EXPECT_EQ(PlayerStats::Instance->Health, 100);
    EXPECT_NEAR(PlayerMotor::Instance->PlayerTemperatureFactor, 0.7f, 0.05f) << "warmed by 0.4";
    EXPECT_EQ(Headline(w), "Health Regained");
    PlayerStats::Instance->Health = 80;
    w.Seconds(30);
    EXPECT_EQ(PlayerStats::Instance->Health, 80) << "30 s later the kitchen rests";
    // Together with the 30 s before, 61 s have passed since his health was lowered, and the first
    // meal came earlier still.
    w.Seconds(31);
    EXPECT_EQ(PlayerStats::Instance->Health, 100) << "a minute on it feeds him again";
    PlayerStats::Instance->Health = 120;
    // Longer than the minute's rest, so the kitchen's turn comes round while he stands above 100.
    w.Seconds(62);
    EXPECT_EQ(PlayerStats::Instance->Health, 120) << "never down";
}

} // namespace
