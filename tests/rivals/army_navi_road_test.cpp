// From the nation layer's start: the player walks east towards the home column camped in the
// desert, and within 400 m of it its pickups are on the road nearest to it.
#include <gtest/gtest.h>

#include "frame/nation_layer.h"
#include "infantry/MusketProjectile.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "rivals/army_navi.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

namespace {

using namespace army_navi;

// The walk east from the start until the column camped in the desert has put its forces out.
ArmyNavi* WalkToTheEasternColumn(TestWorld& w) {
    w.Seconds(2);
    Object* column = w.TryFind("EasternDesertConvoy");
    EXPECT_NE(column, nullptr);
    if (!column) return nullptr;
    ArmyNavi& convoy = *column->GetComponent<ArmyNavi>();
    const Vector3 at = convoy.GetTransform().Position();
    EXPECT_GT(PlayerDistance(at), 420.f);
    EXPECT_FALSE(convoy.ForcesSpawned);
    // The car parked east of the hospital stands on the straight way: he goes round it to the
    // north first.
    for (const Vector3 leg : {Vector3(-120.f, 2.f, -32.f), Vector3(-104.f, 2.f, -32.f)}) {
        Walk(w, leg, [&] { return PlayerDistance(leg) < 2.5f; }, 60.0);
        if (::testing::Test::HasFatalFailure()) return nullptr;
    }
    Walk(w, at, [&] { return PlayerDistance(at) < 395.f; });
    if (::testing::Test::HasFatalFailure()) return nullptr;
    UntilForcesOut(w, convoy);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    return &convoy;
}

TEST(ArmyNaviRoad, WalkingFromTheStartTowardsTheCampedColumnBringsItsPickupsOnTheRoad) {
    TestWorld w = EnterNationLayer();
    ArmyNavi* column = WalkToTheEasternColumn(w);
    ASSERT_NE(column, nullptr);
    ArmyNavi& convoy = *column;
    const Vector3 at = convoy.GetTransform().Position();
    EXPECT_GE(convoy.LightVehiclesSpawned.size(), 4u);
    for (const Ref<TankControl>& v : convoy.LightVehiclesSpawned) {
        ASSERT_TRUE(v);
        EXPECT_LT(PlayerDistance(v->GetTransform().Position()), 400.f) << "on the road nearest the column";
    }
    EXPECT_EQ(convoy.GetTransform().Position(), at) << "it stays where it camped";
}

// The home column's twin-cannon pickups come with a home gunner on board, and with a rebel in range
// of him he fires on the rebels.
TEST(ArmyNaviRoad, TheHomeColumnsPickupsAreMannedAndTheirGunnerFiresOnTheRebelsInRange) {
    TestWorld w = EnterNationLayer();
    ArmyNavi* column = WalkToTheEasternColumn(w);
    ASSERT_NE(column, nullptr);
    ASSERT_FALSE(column->LightVehiclesSpawned.empty());
    TankControl* pickup = column->LightVehiclesSpawned.front().Get();
    ASSERT_NE(pickup, nullptr);
    ASSERT_EQ(pickup->GetObject().Name, "RegimePickupZU23");
    w.Seconds(1);
    ASSERT_FALSE(pickup->Soldiers.empty()) << "a gunner rides on the pickup";
    ASSERT_TRUE(pickup->Soldiers.front());
    Object& gunner = *pickup->Soldiers.front();
    EXPECT_EQ(gunner.Name, "SoldierN");
    const SoldierAI& brain = *gunner.GetComponent<SoldierAI>();
    EXPECT_EQ(brain.Faction, 2);

    const Vector3 at = pickup->GetTransform().Position();
    w.Spawn("SoldierS", {at.x + 15.f, 2.f, at.z}).GetComponent<SoldierMotor>()->MoveActivity = 0;
    const auto rebel = [](const Object* o) {
        if (!o) return false;
        if (const SoldierAI* man = o->GetComponentInParent<SoldierAI>()) return man->Faction == 1;
        const TankAI* vehicle = o->GetComponentInParent<TankAI>();
        return vehicle && vehicle->Faction == 1;
    };
    bool fired = false;
    for (int i = 0; i < 20 * 30 && !fired; ++i) {
        w.Frames(1);
        fired = brain.MusketProjectile && rebel(brain.TargetMain.Get());
    }
    EXPECT_TRUE(fired) << "the gunner fires on a rebel in range";
}

} // namespace
