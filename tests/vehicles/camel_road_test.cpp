// Camels and horse carts on the desert roads of a new Soviet game, by taps from the first scene:
// within a minute round the capital's hospital, south of the equator of the map, both walk the
// road graph round him, each listed once; the donkeys, goats and camels by the hospital wander.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frame/front_road.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "rivals/RoadNaviCamel.h"
#include "vehicles/CamelManager.h"

namespace {

TEST(CamelRoad, ANewSovietGameShowsCamelsAndCartsOnTheDesertRoadsRoundHim) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene() ? w->ActiveScene()->Name : "", "GameMainNew");
    Object& herd = w.Find("HospitalHerd");
    std::vector<Vector3> grazing;
    for (const Object* beast : herd.GetTransform().Children()) grazing.push_back(beast->GetTransform().Position());
    const CamelManager& camels = *CamelManager::Instance;
    std::set<std::string> kinds;
    for (int i = 0; i < 30 && kinds.size() < 2; ++i) {
        w.Seconds(6);
        for (const Ref<RoadNaviCamel>& driver : camels.TrafficCamels) {
            if (!driver || !driver->GetObject().ActiveInHierarchy()) continue;
            EXPECT_LT(walk_to::Level(driver->GetTransform().Position(), walk_to::PlayerAt()), 400.f);
            kinds.insert(driver->GetObject().Name);
        }
        for (const Ref<RoadNaviCamel>& driver : camels.TrafficCamels)
            EXPECT_EQ(std::count(camels.TrafficCamels.begin(), camels.TrafficCamels.end(), driver), 1) << "listed once";
    }
    EXPECT_EQ(kinds.count("CamelTraffic"), 1u) << "a camel walks the road";
    EXPECT_EQ(kinds.count("HorseCart"), 1u) << "a cart drives it";

    // Meanwhile the beasts by the hospital wander on their ground.
    w.Seconds(20);
    int wandered = 0;
    for (size_t i = 0; i < grazing.size(); ++i) {
        const Vector3 now = herd.GetTransform().Children()[i]->GetTransform().Position();
        EXPECT_NEAR(now.y, grazing[i].y, 3.f) << herd.GetTransform().Children()[i]->Name << " stands on the ground";
        wandered += walk_to::Level(now, grazing[i]) > 1.f ? 1 : 0;
    }
    EXPECT_GE(wandered, 2);
}

} // namespace
