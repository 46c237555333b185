// Reservoirs, tanks and the refinery as time passes: the surface inside a reservoir follows its
// level, an overfull one is cut back to its capacity, an oil tank holds no water
// (tests/scenes/nation/oil_tanks.json).
#include <gtest/gtest.h>

#include "nation/OilRefinery.h"
#include "nation/OilTank.h"
#include "nation/WaterManager.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "support/TestWorld.h"

TEST(OilTanks, TheSurfaceFollowsTheLevelAndAnOverfullReservoirIsCutBackAfterShowingIt) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/oil_tanks.json");
    w.Frames(1);
    OilTank& reservoir = *w.Find("Reservoir").GetComponent<OilTank>();
    Transform& surface = w.Find("WaterSurface").GetTransform();
    surface.SetLocalScale(Vector3(0.25f));          // left from before: redrawn only above 0
    w.Seconds(2.1);
    EXPECT_FLOAT_EQ(surface.LocalScale().x, 0.25f) << "an empty reservoir is not redrawn";

    // The stock is what the wells put in; each case comes in before a pass.
    const struct {
        float stored, scale, height;
    } cases[] = {{300.f, 1.f, 0.024f}, {400.f, 0.4f, 0.032f}, {1000.f, 1.f, 0.08f}, {10500.f, 1.f, 0.84f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        reservoir.WaterStored = c.stored;
        w.Seconds(2);
        EXPECT_NEAR(surface.LocalScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(surface.LocalScale().y, c.scale, 1e-5f);
        EXPECT_NEAR(surface.LocalPosition().y, c.height, 1e-5f);
    }
    EXPECT_FLOAT_EQ(reservoir.WaterStored, 10000.f) << "cut to the capacity in the pass that showed 0.84";
    w.Seconds(2);
    EXPECT_NEAR(surface.LocalPosition().y, 0.8f, 1e-5f);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(WaterManager::Instance->WaterStoredTotal, 10000.f);
}

TEST(OilTanks, AnOilTankHoldsNoWaterAndTheRefineryIsConnectedFromItsStart) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/oil_tanks.json");
    w.Frames(1);
    EXPECT_TRUE(w.Find("Refinery").GetComponent<OilRefinery>()->ConnectedToNetwork);
    OilTank& tank = *w.Find("Tank").GetComponent<OilTank>();
    tank.WaterStored = 20000.f;
    w.Seconds(4.1);
    EXPECT_FLOAT_EQ(tank.WaterStored, 20000.f) << "only a reservoir is cut back";
    EXPECT_EQ(WaterManager::Instance->WaterTanks.size(), 1u);
}
