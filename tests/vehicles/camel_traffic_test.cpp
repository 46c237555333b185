// The camels and horse carts on the road: the cap from the state ministry's cars and fuel, the
// density that only the south sets, the ring a pass fills and the pool they go back to.
#include <gtest/gtest.h>

#include <algorithm>

#include "government/MinistryOfStateManager.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadNaviCamel.h"
#include "vehicles/CamelManager.h"
#include "yard.h"

namespace {

TestWorld Traffic() {
    TestWorld w = TestWorld::Load("tests/scenes/vehicles/traffic.json");
    w.Frames(1);
    return w;
}

CamelManager& Camels() { return *CamelManager::Instance; }

int Times(const std::vector<Ref<RoadNaviCamel>>& list, const RoadNaviCamel* driver) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Ref<RoadNaviCamel>& r) { return r.Get() == driver; }));
}

TEST(CamelTraffic, TheCapIsFourteenLessHalfTheCarsAndFuelLevelsHalvesToEvenAndStaysWithoutTheMinistry) {
    TestWorld w = Traffic();
    struct Case {
        int Cars, Fuel, Cap;
    };
    for (const Case& c : {Case{0, 0, 14}, Case{10, 10, 4}, Case{3, 4, 10}, Case{4, 5, 10}, Case{2, 5, 10}}) {
        MinistryOfStateManager::Instance->Cars = c.Cars;
        MinistryOfStateManager::Instance->Fuel = c.Fuel;
        w.Seconds(6);
        EXPECT_EQ(Camels().MaxCamelsInTraffic, c.Cap) << c.Cars << " and " << c.Fuel;
    }
    Destroy(&w.Find("MinistryOfStateManager"));
    w.Seconds(6);
    EXPECT_EQ(Camels().MaxCamelsInTraffic, 10) << "no ministry: the cap stays";
}

// North of z = 0 no camel ever comes; once he has been far south the density stays at 1, and the
// ring of 150 to 300 m round him fills, each camel listed once.
TEST(CamelTraffic, OnlyAfterHeWasFarSouthDoCamelsComeAndEachIsListedOnce) {
    TestWorld w = Traffic();
    w.Find("Node150").GetTransform().SetPosition({140, 0.05f, 0});   // well inside the ring's hole
    w.Seconds(12.1);                                        // two passes north of z = 0
    EXPECT_TRUE(Camels().TrafficCamels.empty());
    const Vector3 home = PlayerMotor::Player->GetTransform().Position();
    for (int i = 0; i < 70 && Camels().TrafficFactor == 0.f; ++i) {   // till a pass finds him there
        PutPlayerAt(w, {0, 0.05f, -14000});
        w.Seconds(0.1);
    }
    EXPECT_FLOAT_EQ(Camels().TrafficFactor, 1.f);
    PutPlayerAt(w, home);
    w.Seconds(6);
    ASSERT_EQ(Camels().TrafficCamels.size(), 1u) << "made at the node at 200 m and taken on to the one at 250 m";
    RoadNaviCamel* first = Camels().TrafficCamels.front().Get();
    EXPECT_EQ(Times(Camels().TrafficCamels, first), 1);
    EXPECT_TRUE(Camels().TrafficCamelPool.empty());
    EXPECT_EQ(first->RoadwaypointFront.Get(), w.Find("Node250").GetComponent<RoadControl>());
    w.Seconds(6);
    ASSERT_EQ(Camels().TrafficCamels.size(), 2u) << "a second one at 200 m";
    for (const Ref<RoadNaviCamel>& c : Camels().TrafficCamels) EXPECT_EQ(Times(Camels().TrafficCamels, c.Get()), 1);
}

TEST(CamelTraffic, FarAwayACamelGoesBackToThePoolOnce) {
    TestWorld w = Traffic();
    Object& camel = w.Spawn("CamelTraffic", {0, 0.05f, 600});
    RoadNaviCamel& driver = *camel.GetComponent<RoadNaviCamel>();
    Camels().TrafficCamels.push_back(Ref<RoadNaviCamel>(&driver));   // as a placement lists it
    w.Seconds(2.1);
    EXPECT_FALSE(camel.ActiveSelf());
    EXPECT_EQ(Times(Camels().TrafficCamels, &driver), 0);
    EXPECT_EQ(Times(Camels().TrafficCamelPool, &driver), 1);
}

} // namespace
