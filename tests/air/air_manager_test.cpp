// The air war manager on the airfield: lost fighters come back one a side every 30 s pass until
// the start count stands again, a Finnish bomber at most once a minute, the air-support mark ends
// 60 s after the earliest flare, and an aircraft the player left goes once he is 2000 m away.
#include <gtest/gtest.h>

#include "airfield.h"

namespace {

int Live(const std::vector<ObjectRef>& list) {
    int n = 0;
    for (const ObjectRef& a : list) n += a ? 1 : 0;
    return n;
}

TEST(AirManager, ASideThatLosesTwoOfThreeFightersGetsOneBackAtEachOfTheNextTwoPassesAfterTheWrecksGo) {
    TestWorld w = Airfield();
    AirplaneManager& air = *AirplaneManager::Instance;
    ASSERT_EQ(air.StartCountAirplanesFIN, 3);
    ASSERT_EQ(air.StartCountAirplanesRUS, 1);
    for (const char* name : {"ParkedFokker1", "ParkedFokker2"}) {
        AirplaneControl& plane = *w.Find(name).GetComponent<AirplaneControl>();
        plane.HP = 0.f;
        plane.UpdateHP();
        ASSERT_TRUE(plane.Destroyed);
    }
    // The wrecks go 30 s after their loss, just after the first pass: nothing is made at 30 s.
    w.Seconds(29.9);
    EXPECT_EQ(air.AirplanesFIN.size(), 3u);
    w.Seconds(0.3);
    EXPECT_EQ(Live(air.AirplanesFIN), 1);
    w.Seconds(30);                                     // the pass at 60 s
    EXPECT_EQ(Live(air.AirplanesFIN), 2);
    EXPECT_EQ(air.Airplane->GetComponent<AirplaneControl>()->AirplaneType, 1);
    const Transform& made = air.Airplane->GetTransform();
    EXPECT_NEAR(glm::distance(made.Position(), w.Find("AirplaneSpawnLocationFIN").GetTransform().Position()), 0.f, 1.f);
    w.Seconds(30);                                     // 90 s
    EXPECT_EQ(Live(air.AirplanesFIN), 3);
    w.Seconds(60);                                     // 120 s and 150 s
    EXPECT_EQ(Live(air.AirplanesFIN), 3);
    EXPECT_EQ(Live(air.AirplanesRUS), 1) << "the Soviet side lost nothing";
}

TEST(AirManager, TwoBomberRequestsWithinAMinuteMakeOneBomberAndAThirdAfterItMakesAnother) {
    TestWorld w = Airfield();
    AirplaneManager& air = *AirplaneManager::Instance;
    const size_t before = air.AirplanesFIN.size();
    // Each new bomber is kept on the ground (its start comes a frame after it is made).
    auto request = [&] {
        const Object* last = air.Airplane.Get();
        air.SpawnBomberFinnish();
        if (air.Airplane.Get() == last) return false;
        air.Airplane->GetComponent<AirplaneControl>()->Passive = true;
        return true;
    };
    EXPECT_TRUE(request());
    EXPECT_EQ(air.Airplane->GetComponent<AirplaneControl>()->AirplaneType, 3);
    w.Seconds(30);
    EXPECT_FALSE(request()) << "within the minute";
    EXPECT_EQ(air.AirplanesFIN.size(), before + 1);
    w.Seconds(30.5);
    EXPECT_TRUE(request());
    EXPECT_EQ(air.AirplanesFIN.size(), before + 2);
}

TEST(AirManager, TwoFlares50SecondsApartEndTheMark60SecondsAfterTheFirst) {
    TestWorld w = Airfield();
    AirplaneManager& air = *AirplaneManager::Instance;
    Object& first = w->CreateObject("Flare1");
    Object& second = w->CreateObject("Flare2");
    // As a bursting flare marks the spot.
    auto burst = [&](Object& flare) {
        air.PlayerMarkPosActive = true;
        air.PlayerMarkAirsupportFlare = ObjectRef(&flare);
        air.DelayMarkPosNull();
    };
    burst(first);
    w.Seconds(50);
    burst(second);
    w.Seconds(9.8);
    EXPECT_TRUE(air.PlayerMarkPosActive);
    w.Seconds(0.4);
    EXPECT_FALSE(air.PlayerMarkPosActive);
    EXPECT_EQ(air.PlayerMarkAirsupportFlare.Get(), &second) << "the flare stays named";
}

} // namespace
