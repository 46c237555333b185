// The anti-tank officer's kit: what his vehicle sensor lists, and what the analysis, run by the
// fixture's button, keeps and picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/ui.h"
#include "squad/OfficerAT.h"
#include "support/TestWorld.h"
#include "vehicles/TankControl.h"

namespace {

// The tests place vehicles along the x axis at measured distances, let the sensor fill
// TargetVehicles by itself, then click the scene's button and read that list and TargetMainVehicle
// back. Placing and moving each run two frames, so the sensor can meet a vehicle before the list
// is read. Within a test the list carries over from step to step, so later checks depend on what
// earlier clicks and moves left in it.
TestWorld Field() {
    TestWorld w = TestWorld::Load("tests/scenes/squad/officer_at.json");
    w.Frames(2);
    return w;
}

OfficerAT& Kit(TestWorld& w) { return *w.Find("AntiTankKit").GetComponent<OfficerAT>(); }

// A vehicle put in east of him; its turret, if it has one, is what the sensor meets.
Object& PutIn(TestWorld& w, const char* kind, float east) {
    Object& o = w.PutIntoPlay(kind, {east, 0.f, 0.f});
    w.Frames(2);
    return o;
}

// Compares object identity, so a double entry counts as 2 and a listed turret does not count for
// its vehicle.
int TimesListed(const OfficerAT& kit, const Object& o) {
    return static_cast<int>(std::count_if(kit.TargetVehicles.begin(), kit.TargetVehicles.end(),
                                          [&](const ObjectRef& r) { return r.Get() == &o; }));
}

void MoveTo(TestWorld& w, Object& vehicle, float east) {
    vehicle.GetComponent<Rigidbody>()->Teleport({east, 0.f, 0.f}, vehicle.GetTransform().Rotation());
    w.Frames(2);
}

TEST(OfficerKit, HisSensorListsEachEnemyVehicleOnceAndNothingElse) {
    TestWorld w = Field();
    OfficerAT& kit = Kit(w);
    struct Case {
        const char* Kind;
        int Listed;
    };
    for (const Case& c : {Case{"EnemyTank", 1}, Case{"FriendlyTank", 0}, Case{"Wreck", 0}, Case{"BareTank", 0}}) {
        SCOPED_TRACE(c.Kind);
        Object& vehicle = PutIn(w, c.Kind, 50.f);
        EXPECT_EQ(TimesListed(kit, vehicle), c.Listed);
    }
    // Only the EnemyTank was listed, so it is at the front; 400 m takes it outside the 250 m
    // sensor and 60 m brings it in again.
    Object& enemy = *kit.TargetVehicles.front();
    MoveTo(w, enemy, 400.f);
    MoveTo(w, enemy, 60.f);
    EXPECT_EQ(TimesListed(kit, enemy), 1) << "touched twice, listed once";
}

TEST(OfficerKit, TheAnalysisKeepsTheNearestWithin200mAndDropsTheFarTheWreckedAndParts) {
    TestWorld w = Field();
    OfficerAT& kit = Kit(w);
    Object& edge = PutIn(w, "EnemyTank", 200.f);
    Object& beyond = PutIn(w, "EnemyTank", 200.1f);
    Object& far = PutIn(w, "EnemyTank", 120.f);
    Object& near = PutIn(w, "EnemyTank", 80.f);
    // At 60 m the turret is nearer than the tank at 80 m, so it would be the pick if the analysis
    // did not drop it.
    Object& turret = *PutIn(w, "TankWithTurret", -60.f).GetTransform().Children().front();
    ASSERT_EQ(kit.TargetVehicles.size(), 5u) << "all met by the 250 m sensor";
    EXPECT_EQ(TimesListed(kit, turret), 1) << "a part of a vehicle is listed";

    ui::Click(w.Find("AnalyseButton"));
    EXPECT_EQ(kit.TargetMainVehicle.Get(), &near) << "the nearer wins, whatever the order";
    for (const Object* kept : {&edge, &far, &near}) EXPECT_EQ(TimesListed(kit, *kept), 1);
    EXPECT_EQ(TimesListed(kit, beyond), 0) << "200.1 m is beyond reach";
    EXPECT_EQ(TimesListed(kit, turret), 0) << "the part is dropped";

    // The pick wrecked, then out of reach: each time it goes and the next nearest is picked.
    near.GetComponent<TankControl>()->Destroyed = true;
    ui::Click(w.Find("AnalyseButton"));
    EXPECT_EQ(TimesListed(kit, near), 0);
    EXPECT_EQ(kit.TargetMainVehicle.Get(), &far);
    // 200.1 m is still inside the 250 m sensor, so it is the analysis's own limit that empties the
    // list.
    MoveTo(w, far, 200.1f);
    MoveTo(w, edge, 200.1f);
    ui::Click(w.Find("AnalyseButton"));
    EXPECT_TRUE(kit.TargetVehicles.empty());
    EXPECT_EQ(kit.TargetMainVehicle.Get(), nullptr) << "the pick went out of reach";
}

} // namespace
