// From the nation layer's start: the player walks east towards the home column camped in the
// desert, and within 400 m of it its pickups are on the road nearest to it.
#include <gtest/gtest.h>

#include "frame/nation_layer.h"
#include "rivals/army_navi.h"
#include "vehicles/TankControl.h"
#include "player/PlayerStats.h"
#include "player/PlayerMotor.h"

namespace {

using namespace army_navi;

TEST(ArmyNaviRoad, WalkingFromTheStartTowardsTheCampedColumnBringsItsPickupsOnTheRoad) {
    TestWorld w = EnterNationLayer();
    w.Seconds(2);
    Object* column = w.TryFind("EasternDesertConvoy");
    ASSERT_NE(column, nullptr);
    ArmyNavi& convoy = *column->GetComponent<ArmyNavi>();
    const Vector3 at = convoy.GetTransform().Position();
    EXPECT_GT(PlayerDistance(at), 420.f);
    EXPECT_FALSE(convoy.ForcesSpawned);
    for (int k = 0; k < 12; ++k) { Walk(w, at, [&] { return PlayerDistance(at) < 395.f; }, 10.0); const Vector3 p = PlayerMotor::Player->GetTransform().Position(); fprintf(stderr, "DBG t=%.0f at %.1f %.1f %.1f d=%.1f hp=%d\n", w->Now(), p.x, p.y, p.z, PlayerDistance(at), (int)PlayerStats::Instance->Health); }
    ASSERT_NO_FATAL_FAILURE(Walk(w, at, [&] { return PlayerDistance(at) < 395.f; }));
    ASSERT_NO_FATAL_FAILURE(UntilForcesOut(w, convoy));
    EXPECT_GE(convoy.LightVehiclesSpawned.size(), 4u);
    for (const Ref<TankControl>& v : convoy.LightVehiclesSpawned) {
        ASSERT_TRUE(v);
        EXPECT_LT(PlayerDistance(v->GetTransform().Position()), 400.f) << "on the road nearest the column";
    }
    EXPECT_EQ(convoy.GetTransform().Position(), at) << "it stays where it camped";
}

} // namespace
