// The truck loading terminal as time passes: the wells it hooks, its access road, its workers and
// crews, and the tanker it keeps on the roads and brings back out of the player's sight
// (tests/scenes/roads/terminal_wells.json); and the capital's terminal reached from the first scene.
#include <string>

#include <gtest/gtest.h>

#include "../frame/front_road.h"
#include "../frame/rebel_sentry.h"
#include "../frame/walk_to.h"
#include "government/MinistryOfOilManager.h"
#include "government/NationManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/OilField.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilTruckTerminal.h"
#include "nation/OilWell.h"
#include "nation/EconomyHelpers.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadNavi.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"
#include "vehicles/TankControl.h"

namespace {

// Each test enters the scene anew, so wells hooked, wrecks made or hours passed in one test never
// reach the next.
TestWorld EnterTerminals() { return EnterFixtureAfterBoot("tests/scenes/roads/terminal_wells.json"); }

// This helper and the next dereference the component unchecked, so the name must belong to an
// object that carries it.
OilTruckTerminal& Terminal(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<OilTruckTerminal>(); }
OilWell& Well(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<OilWell>(); }

// Looks in the terminal's own list by the well's address. The well's ConnectedToOilTruckTerminal
// flag is a separate record and is checked on its own, since the two can differ for a while when
// terminals share a well.
bool Hooked(const OilTruckTerminal& terminal, const OilWell& well) {
    return economy::Contains(terminal.OilWellsConnected, &well);
}

// Height is left out, so the 0.3 m by which a tanker is lifted when moved does not count as
// distance.
float LevelDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Takes the first fill position as the bay, so the terminal must have at least one.
Vector3 BayOf(const OilTruckTerminal& terminal) { return terminal.OilTruckFillPositions[0]->GetTransform().Position(); }

// Moves the body through its Rigidbody and sets it to the unrotated heading, whatever way the
// tanker was facing before.
void MoveTanker(const OilTruckTerminal& terminal, const Vector3& to) {
    terminal.OilTankerTruck->GetComponent<Rigidbody>()->Teleport(to, Quaternion(1.f, 0.f, 0.f, 0.f));
}

} // namespace

// The waits add up: nothing hooked at 1.5 s, the first check seen by 2.5 s, Operating by 4.5 s,
// production at 10.5 s. The wells at 299 m and 300 m bracket the reach, so the limit itself lies
// outside it.
TEST(TruckTerminal, HooksTheWellsOffTheNetworkWithin300mForGood) {
    TestWorld w = EnterTerminals();
    OilTruckTerminal& terminal = Terminal(w, "Terminal");
    OilWell& near = Well(w, "WellAt299");
    w.Seconds(1.5);
    EXPECT_FALSE(Hooked(terminal, near)) << "before the first check";
    w.Seconds(1);
    EXPECT_TRUE(Hooked(terminal, near));
    EXPECT_TRUE(near.ConnectedToOilTruckTerminal);
    EXPECT_FALSE(Hooked(terminal, Well(w, "WellAt300"))) << "300 m is out of reach";
    EXPECT_FALSE(Well(w, "WellAt300").ConnectedToOilTruckTerminal);
    EXPECT_TRUE(w.Find("Terminal").GetComponent<OilInfrastructure>()->CheckStatus());
    w.Seconds(2);
    EXPECT_TRUE(terminal.Operating);

    w.Seconds(6);                              // 10.5 s: the first production step on the truck rate
    EXPECT_NEAR(near.Production, 3.f, 1e-4f) << "1000 × 0.001 + 2";
    // The yield of 3 costs the field 3 × 1.1 = 3.3. The tolerance is wider than the one for
    // Production because a float near 50000 only moves in steps of about 0.004.
    EXPECT_NEAR(50000.f - near.RefOilField->Oil, 3.3f, 1e-2f) << "the truck takes 1.1 times the yield";

    // A pumping station built 100 m from the well brings the pipeline to it.
    w.Spawn("OilPumpingStation", {-199.f, 0.f, 60.f});
    // This brings the clock to 20.5 s, long enough for the station to take the well on and for its
    // production to be worked out again.
    w.Seconds(10);
    EXPECT_TRUE(near.ConnectedToNetwork);
    // Both connections hold at once from here: the pipeline decides the rate, 5 in place of 3, but
    // neither the flag nor the terminal's list entry is withdrawn.
    EXPECT_TRUE(near.ConnectedToOilTruckTerminal) << "the truck flag stays";
    EXPECT_TRUE(Hooked(terminal, near));
    EXPECT_NEAR(near.Production, 5.f, 1e-4f) << "now on the pipeline's rate";
}

// The well beside the standing terminal is the control: it shows that a late well does get hooked
// within the wait, so the other one's miss comes from the damage and not from too short a time.
TEST(TruckTerminal, ADamagedTerminalKeepsItsWellsAndHooksNoNewOne) {
    TestWorld w = EnterTerminals();
    w.Seconds(2.5);
    OilTruckTerminal& lone = Terminal(w, "LoneTerminal");
    OilWell& loneWell = Well(w, "LoneWell");
    ASSERT_TRUE(Hooked(lone, loneWell));
    // The damage is done to the OilInfrastructure component, and the assertion after it makes sure
    // that it has reached the terminal's own Damaged flag before anything is built.
    w.Find("LoneTerminal").GetComponent<OilInfrastructure>()->DestructionDamage();
    ASSERT_TRUE(lone.Damaged);

    const struct {
        const char* terminal;
        Vector3 at;
        bool hooked;
    } cases[] = {
        {"LoneTerminal", {2150.f, 0.f, -1500.f}, false},   // damaged
        {"Terminal", {0.f, 0.f, 150.f}, true},             // standing
    };
    // Kept in the order of the cases, so that index i below pairs each new well with its terminal.
    std::vector<OilWell*> late;
    for (const auto& c : cases) late.push_back(w.Spawn("OilWellPumpJack", c.at).GetComponent<OilWell>());
    w.Seconds(4);
    // List and flag are both checked: a refused well must not be marked as connected either.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].terminal);
        EXPECT_EQ(Hooked(Terminal(w, cases[i].terminal), *late[i]), cases[i].hooked);
        EXPECT_EQ(late[i]->ConnectedToOilTruckTerminal, cases[i].hooked);
    }
    EXPECT_TRUE(Hooked(lone, loneWell)) << "a wreck keeps what it hooked";
    EXPECT_TRUE(loneWell.ConnectedToOilTruckTerminal);
    // The wreck still reports a good status, as it holds a hooked well.
    EXPECT_TRUE(w.Find("LoneTerminal").GetComponent<OilInfrastructure>()->CheckStatus());
}

// No time is run before the first checks, so the road link, the spare node and the tanker must all
// be in place once the scene has been entered.
TEST(TruckTerminal, HooksItsAccessRoadToTheNearestNodeOrToTheSpareNodeNorth) {
    TestWorld w = EnterTerminals();
    OilTruckTerminal& terminal = Terminal(w, "Terminal");
    RoadControl& access = *terminal.RefRoadControl;
    RoadControl& north = *w.Find("NodeNorth").GetComponent<RoadControl>();
    EXPECT_TRUE(terminal.RoadConnected);
    ASSERT_EQ(terminal.RoadWaypointsConsidered.size(), 2u) << "its own two nodes are never candidates";
    EXPECT_EQ(access.Neighbours[2].Get(), &north) << "of two nodes 60 m off the earlier registered wins";
    EXPECT_EQ(north.OilTruckTerminalRoad.Get(), &access);
    EXPECT_EQ(access.RoadConnections, 2) << "its own road and the new link";
    // The distance is kept squared: 60 m gives 3600.
    EXPECT_FLOAT_EQ(terminal.RoadDistanceSqr, 3600.f);

    OilTruckTerminal& lone = Terminal(w, "LoneTerminal");
    // With no road near enough, the terminal switches on its own spare node and links it in slot
    // 2, the same slot that holds the found road at the other terminal.
    EXPECT_FALSE(lone.RoadConnected);
    ASSERT_TRUE(lone.RefFarNorthRoadControl);
    EXPECT_EQ(lone.RefRoadControl->Neighbours[2].Get(), lone.RefFarNorthRoadControl.Get());
    EXPECT_TRUE(lone.RefFarNorthRoadControl->GetObject().ActiveInHierarchy());
    const Vector3 spare = lone.RefFarNorthRoadControl->GetTransform().Position();
    EXPECT_NEAR(glm::distance(spare, Vector3(2100.f, 0.f, -500.f)), 0.f, 1e-3f);
    EXPECT_FALSE(terminal.RefFarNorthRoadControl->GetObject().ActiveInHierarchy()) << "not wanted where a road is near";

    // Whichever way the access road was linked, the tanker's route begins at the terminal's own
    // access node, not at the neighbour beyond it.
    for (const OilTruckTerminal* t : {&terminal, &lone}) {
        const RoadNavi* driver = t->OilTankerTruck->GetComponent<RoadNavi>();
        EXPECT_EQ(driver->RoadwaypointFront.Get(), t->RefRoadControl.Get());
        EXPECT_TRUE(driver->StartRoadWaypointFound);
        EXPECT_TRUE(t->OilTankerTruck->GetComponent<TankControl>()->OilTankerTruck);
        EXPECT_LT(LevelDistance(t->OilTankerTruck->GetTransform().Position(), BayOf(*t)), 0.5f) << "made at the bay";
    }
    // North is +z here, so leaving for the spare node shows as a growing z.
    w.Seconds(30);
    EXPECT_GT(lone.OilTankerTruck->GetTransform().Position().z, BayOf(lone).z + 20.f) << "off north towards the spare node";
}

// The counts are taken before any time is run, as the construction crews are let go later and the
// total would no longer show what was hired.
TEST(TruckTerminal, StationsThreeWorkersAndHiresItsCrews) {
    TestWorld w = EnterTerminals();
    const struct {
        const char* terminal;
        int region;
    } cases[] = {{"Terminal", 0}, {"LoneTerminal", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        const OilTruckTerminal& terminal = Terminal(w, c.terminal);
        EXPECT_EQ(terminal.Region, c.region);
        ASSERT_EQ(terminal.OilWorkers.size(), 3u);
        for (int post = 0; post < 3; ++post) {
            SCOPED_TRACE(post);
            const SoldierMotor& worker = *terminal.OilWorkers[static_cast<std::size_t>(post)];
            // Posts 0 and 1 are fixed: on the truck flag, kinematic and with a speed multiplier of
            // 0. Post 2 must have none of the three, since each check compares against this flag
            // in both directions.
            const bool fixed = post < 2;
            EXPECT_EQ(worker.Region, c.region);
            EXPECT_EQ(worker.OnTruck, fixed);
            EXPECT_EQ(worker.GetComponent<Rigidbody>()->IsKinematic, fixed);
            EXPECT_EQ(worker.SpeedMultiplier == 0.f, fixed);
            EXPECT_EQ(worker.GetTransform().Parent(), &terminal.GetObject());
        }
    }
    const MinistryOfOilManager& ministry = *MinistryOfOilManager::Instance;
    EXPECT_EQ(ministry.OilWorkersDeployed, 6);
    // 2 × 15 + 3 × 2 = 36, with the scene's three wells counted whether a terminal reaches them or
    // not.
    EXPECT_EQ(ministry.OilWorkersHired, 2 * (12 + 3) + 3 * 2) << "each terminal 12 and its 3, each well 2";
    const int crews = NationManager::Instance->ConstructionWorkers;
    EXPECT_EQ(crews, 16 + 20) << "the nation's own 16 and each terminal's 10";
    // Still unset although the three workers already stand at their posts, so it can't be read as
    // a sign that they exist.
    EXPECT_FALSE(Terminal(w, "Terminal").WorkersSpawned);
    w.Seconds(4);
    EXPECT_TRUE(Terminal(w, "Terminal").WorkersSpawned);
    // 4 + 116 makes the 120 s. The drop of 20 takes back both terminals' 10 and leaves the
    // nation's own 16.
    w.Seconds(116);
    EXPECT_EQ(NationManager::Instance->ConstructionWorkers, crews - 20) << "let go 120 s after the start";
}

// The two losses differ in what the terminal is left with: a wreck is still an object, marked
// Destroyed, while a killed tanker is gone. Both must lead to a single order for a new one.
TEST(TruckTerminal, ADestroyedTankerIsReplacedOnceAfter60To180Seconds) {
    for (const bool wrecked : {false, true}) {
        SCOPED_TRACE(wrecked ? "wrecked on the road" : "gone");
        TestWorld w = EnterTerminals();
        OilTruckTerminal& terminal = Terminal(w, "LoneTerminal");
        w.Seconds(1);
        const ObjectRef old = terminal.OilTankerTruck;
        ASSERT_TRUE(old);
        if (wrecked) old->GetComponent<TankControl>()->TankDetroyed();
        else w.Kill(*old);
        double replacedAfter = -1.;
        int replacements = 0;
        // Long enough to include a check of the terminal, which orders the replacement as a
        // delayed call and does not make it at once.
        w.Seconds(2.5);
        EXPECT_TRUE(terminal.IsInvoking("DelaySpawnAnotherTanker")) << "its replacement is ordered at the next check";
        ObjectRef last = old;
        // Counts seconds since the loss: 2.5 have passed and the first step adds one. Running to
        // 400 s leaves room for a wrongly repeated order to show, as two delays of at most 182 s
        // end by 364 s.
        for (double since = 3.5; since <= 400.; since += 1.) {
            w.Seconds(1);
            const ObjectRef now = terminal.OilTankerTruck;
            // An empty slot is passed over, and a wreck still in the slot equals the last tanker
            // seen, so only a truly new object counts.
            if (now && !(now == last)) {
                ++replacements;
                if (replacedAfter < 0.) replacedAfter = since;
                last = now;
            }
        }
        EXPECT_EQ(replacements, 1);
        EXPECT_GE(replacedAfter, 60.);
        // The longest draw of 180 s plus up to 2 s until a check notices the loss.
        EXPECT_LE(replacedAfter, 182.) << "the draw and the next check";
        EXPECT_FALSE(terminal.OilTankerTruck->GetComponent<TankControl>()->Destroyed);
    }
}

TEST(TruckTerminal, BringsTheTankerBackToTheBayOnlyOutOfSight) {
    TestWorld w = EnterTerminals();
    // Far from him, out of any view: by distance at once, never before it is away.
    OilTruckTerminal& lone = Terminal(w, "LoneTerminal");
    // The two distances bracket the limit for a tanker out of view: 390 m from the terminal is not
    // yet away, 410 m is.
    const struct {
        float north;                           // south of it, so that it drives back towards it
        bool back;
    } cases[] = {{-390.f, false}, {-410.f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.north);
        w.Seconds(2);
        MoveTanker(lone, lone.GetTransform().Position() + Vector3(0.f, 0.3f, c.north));
        // Covers the next check, whichever moment of its interval the move fell in.
        w.Seconds(2.5);
        EXPECT_EQ(LevelDistance(lone.OilTankerTruck->GetTransform().Position(), BayOf(lone)) < 1.f, c.back);
        // Being put back restarts the count, so a small value confirms the return independently of
        // the position.
        EXPECT_EQ(lone.TimeSinceTruckLeft <= 2.f, c.back);
    }

    // The terminal in his view ahead: its tanker stays away however long.
    OilTruckTerminal& terminal = Terminal(w, "Terminal");
    MoveTanker(terminal, {450.f, 0.3f, 60.f});
    float lastCount = terminal.TimeSinceTruckLeft;
    // 70 steps of 2 s. Comparing at every step catches a return that a single look at the end
    // would miss, since the tanker would have driven off again by then.
    for (int s = 0; s < 140; s += 2) {
        w.Seconds(2);
        ASSERT_GT(terminal.TimeSinceTruckLeft, lastCount) << "never put back while he sees the terminal";
        lastCount = terminal.TimeSinceTruckLeft;
    }
    // He turns his back on it: by the check after the turn it has been put back at the bay (and
    // drives off again). The turn takes a few seconds and the terminal may leave his view partway
    // round, so the count is bounded from the turn's start.
    const double turned = w->Now();
    // A fatal failure inside the helper only leaves the helper, so this wrapper is needed to stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(Face(w, {0.f, 0.f, -1000.f}));
    w.Seconds(2.5);
    // If the turn takes 3 s, 5.5 s have passed and the count may be at most 7.5. Without a return
    // it would still carry the 140 s waited above.
    EXPECT_LE(terminal.TimeSinceTruckLeft, w->Now() - turned + 2.f);
}

// Goes through the game's own start instead of a fixture, so it also covers how the terminal, its
// wells and its panel are set up in the real scene.
TEST(TruckTerminalRoad, FromTheFirstSceneTheCapitalsTerminalHooksItsWellSendsItsTankerOutAndShowsItsPanel) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    const OilTruckTerminal& terminal = Terminal(w, "CapitalOilTruckTerminal");
    w.Seconds(3);
    EXPECT_TRUE(Hooked(terminal, Well(w, "DesertOilWell")));
    EXPECT_FALSE(Hooked(terminal, Well(w, "CapitalOilWell"))) << "the pipeline serves that one";
    EXPECT_TRUE(terminal.RoadConnected);
    ASSERT_TRUE(terminal.OilTankerTruck);
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));
    const Vector3 bay = BayOf(terminal);
    const RoadNavi* driver = terminal.OilTankerTruck->GetComponent<RoadNavi>();
    // The front node is tested for null before it is read. A node marked NonStd, such as the
    // access node, does not count as the road.
    auto onTheRoads = [&] { return driver->RoadwaypointFront && !driver->RoadwaypointFront->NonStd; };
    // Polls each second and stops as soon as the tanker is on the road, with 90 s as the limit.
    // The expectation after it repeats the test because the loop can also end by running out.
    for (int s = 0; s < 90 && !onTheRoads(); ++s) w.Seconds(1);
    EXPECT_TRUE(onTheRoads()) << "from its access node it heads for the capital's road";
    EXPECT_GT(LevelDistance(terminal.OilTankerTruck->GetTransform().Position(), bay), 20.f) << "it has left the bay";

    // West from the hospital, north of the state ministry, to the edge of the map and north along it.
    for (const Vector3 leg : {Vector3(-165.f, 2.f, -25.f), Vector3(-228.f, 2.f, -25.f), Vector3(-230.f, 2.f, 50.f)})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, leg, [&] { return walk_to::Level(walk_to::PlayerAt(), leg) < 4.f; }));
    const Vector3 at = terminal.GetTransform().Position();
    // The walk ends on what the panel shows, not on a distance: it must be up and carry this
    // terminal's name, as the same panel may be showing other oil works.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, at, [&] {
        return w.Find("OilPanelUI").ActiveInHierarchy() &&
               w.Find("OilInfrastructureNameDisplay").GetComponent<Text>()->Value == "Oil Truck Terminal";
    }));
    EXPECT_TRUE(w.Find("OilConnectedTextDisplay").ActiveInHierarchy()) << "it serves a well";
}

// A terminal looks at the well's flag, not at the other terminal's list. The first hook raises the
// flag and shuts the second out at that check; once the well has cleared it, the second hooks too,
// and the first keeps its entry, so the well ends up in both lists.
TEST(TruckTerminal, OfTwoNearOneWellTheFirstHooksItAndTheOtherOnlyOnceTheWellHasClearedItsFlag) {
    TestWorld w = EnterFixtureAfterBoot("tests/scenes/roads/terminal_shared_well.json");
    const OilWell& well = Well(w, "SharedWell");
    w.Seconds(1.5);
    EXPECT_FALSE(well.ConnectedToOilTruckTerminal);
    w.Seconds(1);
    EXPECT_TRUE(Hooked(Terminal(w, "FirstTerminal"), well));
    EXPECT_FALSE(Hooked(Terminal(w, "SecondTerminal"), well)) << "the first one's hook made it count as connected";
    w.Seconds(2);
    EXPECT_TRUE(Hooked(Terminal(w, "FirstTerminal"), well));
    EXPECT_TRUE(Hooked(Terminal(w, "SecondTerminal"), well)) << "the well's own check cleared the flag";
    // The flag is up again by now, as a hook raises it.
    EXPECT_TRUE(well.ConnectedToOilTruckTerminal);
}
