// The rebels' camp north-east of the capital on a new game's own road: the player takes out the
// sentry, sets out towards the camp by the stick, and at its next check once he is within 400 m
// the rebels come out round it under their flag, with their howitzer and vehicles.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/nation_layer.h"
#include "frame/rebel_sentry.h"
#include "frame/walk_to.h"
#include "front/StrongpointControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "rivals/RebelCampControl.h"
#include "support/TestWorld.h"

namespace {

int RebelsOnFootAt(TestWorld& w, const Vector3& camp) {
    int count = 0;
    for (const Object* o : w->Objects())
        if (const SoldierMotor* body = o->Name == "RebelT1" ? o->GetComponent<SoldierMotor>() : nullptr)
            count += !body->OnTruck && walk_to::Level(body->GetTransform().Position(), camp) < 8.f;
    return count;
}

TEST(RebelCampRoad, SettingOutNorthEastHeMeetsTheCampsMenUnderTheRebelFlag) {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.ArmyBranchType = 1; });   // an infantryman
    w.Seconds(1);
    Object& site = w.Find("RebelCampNorthEast");
    const RebelCampControl& camp = *site.GetComponent<RebelCampControl>();
    const StrongpointControl& point = *site.GetComponent<StrongpointControl>();
    const Vector3 at = site.GetTransform().Position();
    ASSERT_GT(walk_to::Level(walk_to::PlayerAt(), at), 400.f) << "out of its reach at the start";
    ASSERT_EQ(point.Faction, 1);
    EXPECT_TRUE(w.Find("RebelCampFlag").ActiveInHierarchy());
    EXPECT_FALSE(w.Find("RebelCampNationFlag").ActiveInHierarchy());

    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));
    w.Seconds(10);
    EXPECT_FALSE(camp.PlayerInArea);
    EXPECT_EQ(RebelsOnFootAt(w, at), 0) << "nothing comes while he stays at the start";

    ASSERT_NO_FATAL_FAILURE(WalkTo(w, at, [&] { return walk_to::Level(walk_to::PlayerAt(), at) < 398.f; }));
    for (int i = 0; i < 110 && RebelsOnFootAt(w, at) == 0; ++i) w.Seconds(0.1);
    EXPECT_TRUE(camp.PlayerInArea);
    EXPECT_GE(RebelsOnFootAt(w, at), 3) << "a group round the camp";
    EXPECT_TRUE(camp.ArtillerySpawned);
    ASSERT_NE(camp.Artillery.Get(), nullptr);
    EXPECT_LT(walk_to::Level(camp.Artillery->GetTransform().Position(), at + Vector3(0.f, 0.f, 16.f)), 1.f);
    EXPECT_NE(camp.RebelVehicle.Get(), nullptr);
    EXPECT_EQ(point.Faction, 1) << "the rebels hold it";
    EXPECT_TRUE(w.Find("RebelCampFlag").ActiveInHierarchy());
}

} // namespace
