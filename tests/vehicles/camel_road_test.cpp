// Camels and horse carts on the desert roads of a new Soviet game, by taps from the first scene:
// within a minute round the capital's hospital, south of the equator of the map, both walk the
// road graph round him, each listed once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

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
}

} // namespace
