// The generic vehicle's state: the kill credit and the hit points' floor, the riders' death, the
// wreck's removal, the AI's refuelling, the start tallies (with sectors the lists lack) and the
// respawn of a side's destroyed tank.
#include <gtest/gtest.h>

#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/World.h"
#include "vehicles/TankManager.h"
#include "yard.h"

namespace {

// Every test starts from a fresh yard, brings in a vehicle and writes its hit points, fuel or
// flags straight into the components. HpUpdate then turns the written hit points into destruction,
// while the slower effects come from letting simulated time pass. Results are read from the
// vehicle, the game, war and tank managers, and from counts of live objects. A Vehicle holds plain
// references into the spawned object, so it must not be used once the wreck has been removed.
TEST(VehicleState, TheKillIsThePlayersFromFiftyDamageOnAndTheWreckIsDestroyedOnce) {
    struct Case {
        float ByPlayer;
        int Kills;
    };
    // The limit is inclusive: 50 earns the kill and 49.9 does not.
    for (const Case& c : {Case{50.f, 1}, Case{49.9f, 0}}) {
        SCOPED_TRACE(c.ByPlayer);
        TestWorld w = Yard();
        Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 40});
        const int before = GameManager::Instance->VehiclesDestroyed;
        t.Control.DmgByplayer = c.ByPlayer;
        t.Control.HP = -20.f;
        t.Control.HpUpdate();
        EXPECT_TRUE(t.Control.Destroyed);
        EXPECT_FLOAT_EQ(t.Control.HP, 0.f);
        EXPECT_EQ(GameManager::Instance->VehiclesDestroyed, before + c.Kills);

        // The player's damage is now 100 or 99.9, over the limit in both cases, so only the
        // vehicle being destroyed already keeps the count from rising.
        t.Control.DmgByplayer += 50.f;
        t.Control.HP -= 10.f;
        t.Control.HpUpdate();
        EXPECT_FLOAT_EQ(t.Control.HP, 0.f);
        EXPECT_EQ(GameManager::Instance->VehiclesDestroyed, before + c.Kills) << "a second hit credits nothing";
        EXPECT_TRUE(w.Find("DestroyedFireParticles").ActiveSelf());
    }
}

TEST(VehicleState, RidersDieWithTheVehicleAndGoneEntriesAreDropped) {
    TestWorld w = Yard();
    Vehicle t = Bring(w, "TruckRUS", {0, 0.3f, 40});
    Object& rider = w.Spawn("SoldierN", {0, 2, 40});
    Object& gone = w.Spawn("SoldierN", {2, 2, 40});
    t.Control.Soldiers = {ObjectRef(&rider), ObjectRef(&gone)};
    // The killed soldier's entry stays in the list until HpUpdate drops it. Two frames pass first
    // so that the removal is complete by then.
    w.Kill(gone);
    w.Frames(2);
    t.Control.HP = 0.f;
    t.Control.HpUpdate();
    EXPECT_TRUE(rider.GetComponent<SoldierMotor>()->Dead);
    ASSERT_EQ(t.Control.Soldiers.size(), 1u);
    EXPECT_EQ(t.Control.Soldiers[0].Get(), &rider);
}

TEST(VehicleState, TheWreckGoesAtThirtySecondsWaitsWhileThePlayerIsInItAndAPassiveWreckStays) {
    {
        TestWorld w = Yard();
        Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 40});
        t.Control.HP = 0.f;
        t.Control.HpUpdate();
        // The two waits bracket the limit: still there at 29.5 s, gone at 30.5 s.
        w.Seconds(29.5);
        EXPECT_EQ(w.Count("T26RUS"), 1);
        w.Seconds(1);
        EXPECT_EQ(w.Count("T26RUS"), 0);
    }
    {
        TestWorld w = Yard();
        Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 40});
        t.Motor.PlayerDriving = true;                  // as the enter button leaves it
        t.Control.HP = 0.f;
        t.Control.HpUpdate();
        // The try at 30 s finds him driving and is put off to 90 s. He is out at 31 s, yet the
        // wreck is still there at 89 s and gone by 91 s.
        w.Seconds(31);
        EXPECT_EQ(w.Count("T26RUS"), 1);
        t.Motor.PlayerDriving = false;
        w.Seconds(58);
        EXPECT_EQ(w.Count("T26RUS"), 1) << "the next try is 60 s after the last";
        w.Seconds(2);
        EXPECT_EQ(w.Count("T26RUS"), 0);
    }
    {
        TestWorld w = Yard();
        Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 40});
        t.Control.Passive = true;
        t.Control.HP = 0.f;
        t.Control.HpUpdate();
        // Long enough to pass both the first try at 30 s and a repeat at 90 s.
        w.Seconds(100);
        EXPECT_EQ(w.Count("T26RUS"), 1);
    }
}

TEST(VehicleState, ADryAIVehicleIsRefuelledThirtySecondsAfterItsFirstRequest) {
    TestWorld w = Yard();
    Vehicle t = Bring(w, "TruckRUS", {0, 0.3f, 60});
    t.Control.FuelOil = 0.f;                           // it ran dry: from now the motor asks every frame
    // Checked at 29.8 s and again at 30.1 s, either side of the delay. Asking again every frame
    // must not restart the wait, or the tank would never fill.
    w.Seconds(29.8);
    EXPECT_FLOAT_EQ(t.Control.FuelOil, 0.f);
    w.Seconds(0.3);
    EXPECT_NEAR(t.Control.FuelOil, 100.f, 0.05f) << "it drove on meanwhile";
}

TEST(VehicleState, AVehicleCountsIntoItsSidesTalliesAndASectorOutsideTheListsOnlyIntoTheForceCount) {
    struct Case {
        const char* Template;
        int Sector;
        bool Passive;
        int Force;                 // added to side 2's force count
        int SectorEntry;           // index of the sector list that takes it, -1 none
        int Amount;
    };
    // Sectors count from 1 and the lists from 0, so sector 3 lands in entry 2. Sectors 0 and 13
    // would give entries -1 and 12, both outside the twelve, and must touch none of them.
    for (const Case& c : {Case{"T26RUS", 3, false, 3, 2, 3}, Case{"T26RUS", 0, false, 3, -1, 0},
                          Case{"T26RUS", 13, false, 3, -1, 0}, Case{"T26RUS", 3, true, 0, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Template << " sector " << c.Sector << (c.Passive ? " passive" : ""));
        TestWorld w = Yard();
        WarManager& war = *WarManager::Instance;
        // Spawned directly and not through Bring, which runs a frame: sector and passive flag must
        // be set before the start steps tally the vehicle.
        Object& o = w.Spawn(c.Template, {0, 0.3f, 40});
        o.GetComponent<TankMotor>()->Sector = c.Sector;
        o.GetComponent<TankControl>()->Passive = c.Passive;
        w.Frames(1);
        EXPECT_EQ(war.UnionForceCount, c.Force);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(war.UnionSectorForces[i], i == c.SectorEntry ? c.Amount : 0) << i;
        EXPECT_EQ(TankManager::Instance->T26TanksRUS.size(), c.Passive ? 0u : 1u);
    }
}

TEST(VehicleState, ADestroyedTankLeavesItsSidesListAndIsReplacedAtTheNextMinutePass) {
    TestWorld w = Yard();
    TankManager& tanks = *TankManager::Instance;
    Vehicle t = Bring(w, "PanzerIII", {0, 0.3f, 80});
    w.Seconds(3);
    EXPECT_EQ(tanks.StartCountT26TanksFIN, 1);
    t.Control.HP = 0.f;
    t.Control.HpUpdate();
    EXPECT_TRUE(tanks.T26TanksFIN.empty());
    // 3 s and 57.5 s make 60.5 s, so exactly one minute pass has gone by.
    w.Seconds(57.5);                                   // just past a minute from the start
    ASSERT_EQ(tanks.T26TanksFIN.size(), 1u);
    EXPECT_EQ(tanks.TankFIN.Get(), tanks.T26TanksFIN[0].Get());
    // The replacement stands at the spawn position near x = 100, not at x = 0 where the lost tank
    // was.
    EXPECT_NEAR(tanks.TankFIN->GetTransform().Position().x, 100.f, 0.5f);
    EXPECT_TRUE(w.Logged("SPAWN TANK FIN!!!"));
    EXPECT_TRUE(tanks.T26TankSpawnPositionsFIN.empty());
    EXPECT_EQ(tanks.TankSpawnSubTypesFIN.size(), 1u) << "the sub-type list is read, never consumed";
}

} // namespace
