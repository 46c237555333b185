// From the nation layer's start: the player walks east towards the home column camped in the
// desert, and within 400 m of it its pickups are on the road nearest to it.
#include <gtest/gtest.h>

#include "frame/nation_layer.h"
#include "rivals/army_navi.h"
#include "vehicles/TankControl.h"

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
    // The car parked east of the hospital stands on the straight way: he goes round it to the
    // north first.
    for (const Vector3 leg : {Vector3(-120.f, 2.f, -32.f), Vector3(-104.f, 2.f, -32.f)}) {
        ASSERT_NO_FATAL_FAILURE(Walk(w, leg, [&] { return PlayerDistance(leg) < 2.5f; }, 60.0));
    }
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
