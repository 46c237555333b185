// What the nation layer asks of the air war, on the missile range: a rebel gunship that has flown
// its raid leaves the rebels' list and the game once it is far from the player and old enough; a
// neighbour's aircraft outside the campaign is based at its nation's first air base; and the space
// rocket, switched on at its pad, climbs and is gone 80 s later.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "air/GuidedMissileControl.h"
#include "frame/GameManager.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "missile_range.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"

namespace {

// The rebels' raid makes its gunship in flight, lists it and starts its pilot; no rule of the game
// makes one yet, so the test does what the raid does. Its body is held where it is put.
Aircraft RaidingGunship(TestWorld& w, Vector3 at, bool listed) {
    Object& o = w.Spawn("Mi24Hind", at);
    o.GetComponent<AirplaneAI>()->Faction = 1;
    w.Frames(1);
    Aircraft a = Plane(o);
    a.Motor.PlaneRigidbody->IsKinematic = true;
    if (listed) RebelStrategyManager::Instance->Mi24HindDeployed.emplace_back(&a.Control);
    a.AI.EngineStartAI();
    return a;
}

TEST(NationAir, ARebelGunshipFarFromThePlayerAfterFortySecondsLeavesTheListAndTheGame) {
    struct Case { const char* Name; float Distance; bool Listed; double Seconds; bool Gone; };
    for (const Case& c : {Case{"far and old", 700.f, true, 42, true}, Case{"within 600 m", 500.f, true, 60, false},
                          Case{"not listed", 700.f, false, 60, false}, Case{"not yet 40 s", 700.f, true, 38, false}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = MissileRange();
        const Aircraft a = RaidingGunship(w, {0.f, 150.f, c.Distance}, c.Listed);
        const ObjectRef gunship(&a.Body);
        w.Seconds(c.Seconds);
        EXPECT_EQ(!gunship, c.Gone);
        auto& deployed = RebelStrategyManager::Instance->Mi24HindDeployed;
        const bool stillListed = std::find(deployed.begin(), deployed.end(), &a.Control) != deployed.end();
        EXPECT_EQ(stillListed, c.Listed && !c.Gone);
    }
}

// Each neighbour with an air force keeps its own list of bases; one of them stands on the range.
TEST(NationAir, ANeighboursAircraftOutsideTheCampaignIsBasedAtItsNationsFirstAirBase) {
    struct Case { int Faction; int GameMode; bool Based; };
    for (const Case& c : {Case{3, 1, true}, Case{4, 1, true}, Case{8, 1, true}, Case{3, 0, false}, Case{5, 1, false}}) {
        SCOPED_TRACE("faction " + std::to_string(c.Faction) + ", game mode " + std::to_string(c.GameMode));
        TestWorld w = MissileRange();
        GameManager::Instance->GameMode = c.GameMode;
        w->CreateObject("TunisiaManager").AddComponent<TunisiaManager>();
        w->CreateObject("AlgeriaManager").AddComponent<AlgeriaManager>();
        w->CreateObject("EgyptManager").AddComponent<EgyptManager>();
        Object& base = w->CreateObject("AirBase");
        base.GetTransform().SetPosition({300.f, 0.f, 300.f});
        base.AddComponent<ArmyAirforceBarracksControl>()->Faction = c.Faction;
        w.Frames(1);
        Object& o = w.Spawn("MIG23", {0.f, 1.f, -200.f});
        o.GetComponent<AirplaneAI>()->Faction = c.Faction;
        w.Frames(1);
        const AirplaneAI& pilot = *o.GetComponent<AirplaneAI>();
        EXPECT_EQ(pilot.StartAirfield.Get(), c.Based ? &base : nullptr);
        EXPECT_EQ(pilot.Waypoint.Get(), c.Based ? &base : nullptr);
    }
}

// The space centre's lift-off switches the rocket's guidance on (no panel of the game reaches the
// space centre yet, so the test does that step).
TEST(NationAir, TheSpaceRocketSwitchedOnClimbsAndIsGoneEightySecondsLater) {
    TestWorld w = MissileRange();
    Object& rocket = w.Spawn("SoyuzRocket", {0.f, 19.5f, 0.f}, {-90.f, 0.f, 0.f});
    const ObjectRef flying(&rocket);
    w.Frames(1);
    rocket.GetComponent<GuidedMissileControl>()->SetEnabled(true);
    w.Seconds(10);
    ASSERT_TRUE(flying);
    EXPECT_GT(rocket.GetTransform().Position().y, 100.f) << "pushed along its nose, straight up";
    EXPECT_FALSE(rocket.GetComponent<GuidedMissileControl>()->WarheadExploded);
    w.Seconds(69.8);
    EXPECT_TRUE(flying);
    w.Seconds(0.4);
    EXPECT_FALSE(flying);
    EXPECT_EQ(w.Count("ScudBlast"), 0) << "gone without a burst";
}

} // namespace
