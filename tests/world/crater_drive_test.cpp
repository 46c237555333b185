// The player takes the tank on the firing range by its button, lays the gun down at the ground some
// tens of metres ahead with the right stick and fires by the Fire button: each shell digs a crater
// where it bursts, until the ground there lies 2 m below where it lay 3 s in; a shell bursting
// there then leaves the ground as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "artillery/CannonProjectile.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/TankControl.h"
#include "world/TerrainModManager.h"

namespace {

// A small crater lowers its middle sample by 1.5 × 0.003 of the 30 m height.
constexpr float BurstDepth = 0.135f;

TEST(CraterRange, ThePlayersTankShellsDigWhereTheyBurstDownToTwoMetresBelowTheStartingGround) {
    TestWorld w = TestWorld::Load("tests/scenes/world/crater_range.json");
    Terrain& ground = *w.Find("Ground").GetComponent<Terrain>();
    // Level ground at world y 0: 129 samples 2 m apart over 256 m, at half of its 30 m height.
    auto level = std::make_shared<TerrainData>(TerrainData::Settings{129, {256.f, 30.f, 256.f}, 128, 128});
    level->SetHeights(HeightBlock(129, 129, 0.5f));
    ground.SetData(level);
    const TerrainData& data = ground.Data();

    w.Seconds(2.1);                                     // the near panel's 2 s check
    ASSERT_TRUE(w.Find("NearTankUI").ActiveSelf());
    ui::Click(w.Find("EnterTankButton"));
    ASSERT_TRUE(PlayerMotor::Instance->DrivingTank);
    w.HoldStick(ui::Center(w.Find("RightStick")), {0.f, -130.f}, 0.2);   // the gun a few degrees down
    w.Seconds(1.5);                                     // past the capture 3 s in
    const HeightBlock start = data.GetHeights();

    TankControl& tank = *w.Find("RangeT26").GetComponent<TankControl>();
    const Vector3 gun = tank.GetTransform().Position();
    int dug = 0;
    bool stopped = false;
    for (int shot = 0; shot < 80 && !stopped; ++shot) {
        SCOPED_TRACE(shot);
        const HeightBlock before = data.GetHeights();
        ui::Click(w.Find("FireTankCannonButton"));
        w.Seconds(0.2);
        const Object* shell = tank.Projectile.Get();
        ASSERT_NE(shell, nullptr);
        ASSERT_TRUE(shell->GetComponent<CannonProjectile>()->Exploded) << "burst on the ground";
        // The spent shell lies where it burst, and its cell is the crater's middle.
        const Vector3 at = shell->GetTransform().Position();
        const Vector2 f = ground.Normalise(at);
        const int column = TerrainModManager::CellOf(f.x, 129), row = TerrainModManager::CellOf(f.y, 129);
        const float below = (start(row, column) - before(row, column)) * 30.f;   // metres under the start
        const float dent = (before(row, column) - data.GetHeights()(row, column)) * 30.f;
        if (shot == 0) {
            const float off = std::hypot(at.x - gun.x, at.z - gun.z);
            EXPECT_GT(off, 15.f);
            EXPECT_LT(off, 60.f) << "a few tens of metres ahead";
            EXPECT_LT(ground.SampleHeight(at) + ground.Origin().y, -0.05f) << "the ground there is lower";
        }
        if (below < 2.f) {
            EXPECT_NEAR(dent, BurstDepth, 1e-3f) << below << " m down";
            ++dug;
        } else {
            EXPECT_EQ(data.GetHeights().Cells, before.Cells) << "2 m down: the ground stays as it is";
            EXPECT_LT(below, 2.f + BurstDepth);
            stopped = true;
        }
        w.Seconds(3.0);                                 // the gun's reload
    }
    EXPECT_TRUE(stopped) << "a shell burst where the ground lay 2 m down";
    EXPECT_GE(dug, 15) << "no sample goes 2 m down in fewer bursts";
}

} // namespace
