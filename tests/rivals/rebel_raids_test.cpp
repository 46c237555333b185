// What the rebels' raids put into the world round the player at the origin, seeded, as time
// passes: convoys on far roads and in their towns, infantry groups out of his sight, soldiers
// closing in from the south, camps apart, armed pickups on the nearest stretch of road, a gunship,
// a missile and a car bomb.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "air/ScudMissileControl.h"
#include "frame/QuickTextUI.h"
#include "government/IntelManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingManager.h"
#include "nation/CityControl.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "rivals/army_navi.h"
#include "support/TestWorld.h"
#include "vehicles/TankControl.h"
#include "world/SandstormManager.h"
#include "air/ScudControl.h"

namespace {

using army_navi::At;
using army_navi::MessageLine;
using army_navi::SeedWhere;

// In this scene the tests accept RoadFar as the only node for a far convoy and RoadBand as the
// only one for road vehicles, so its node distances must stay as they are.
constexpr const char* Field = "tests/scenes/rebels/strategy_field.json";
constexpr const char* NoBand = "tests/scenes/rebels/strategy_no_band.json";

// The seed is set only after loading and two frames, so whatever those draw from the shared
// generator cannot shift the sequence a test begins with. Two entries with the same seed start the
// same.
TestWorld Enter(const char* fixture, uint32_t seed) {
    TestWorld w = TestWorld::Load(fixture);
    w.Frames(2);
    Random::Seed(seed);
    return w;
}

// Left squared, so callers compare it with squared limits: 400 m is written 400.f * 400.f, and
// below 1.f means within 1 m.
float DistanceSqr(const Vector3& a, const Vector3& b) { return glm::dot(a - b, a - b); }

// Counts whole-text matches, so a report that differs by one character counts as none. Where 0 is
// expected, the wording must therefore be the one the game really sends.
int Reports(const std::string& text) {
    const auto& texts = IntelManager::Instance->IntelTexts;
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// Replaces the rebel towns instead of adding to them. With a single name, the draw of a town has
// only one possible outcome, and the tests rely on that for places and report texts.
void HandTowns(TestWorld& w, std::initializer_list<const char*> towns) {
    auto& cities = RebelStrategyManager::Instance->RebelCities;
    cities.clear();
    for (const char* town : towns) cities.emplace_back(w.Find(town).GetComponent<CityControl>());
}

TEST(RebelRaids, ARoadConvoyFormsOnlyBetween2400And8000MetresOrAtTheNodeKeptFromTheLastAndNeverNowhere) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestWorld w = Enter(Field, seed);
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        int formed = 0;
        for (int i = 1; i <= 3; ++i) {
            // Read before the call, because forming a convoy may itself set RoadWaypoint, and
            // afterwards the two cases could not be told apart.
            const bool kept = static_cast<bool>(rebels.RoadWaypoint);
            rebels.FormArmyConvoy();
            w.Frames(1);
            if (!rebels.RebelArmy) {
                EXPECT_FALSE(kept || rebels.RoadWaypoint) << "only when all 25 draws missed and no node was kept";
                continue;
            }
            // RebelArmy can still point to the convoy of an earlier round, so the list's size is
            // what shows that this call added exactly one.
            EXPECT_EQ(rebels.RebelArmies.size(), static_cast<std::size_t>(++formed));
            const float d = DistanceSqr(rebels.RebelArmy->GetTransform().Position(), PlayerMotor::PlayerPos);
            EXPECT_GT(d, 2400.f * 2400.f);
            EXPECT_LT(d, 8000.f * 8000.f);
            EXPECT_EQ(rebels.RoadWaypoint.Get(), w.Find("RoadFar").GetComponent<RoadControl>());
        }
        // Once a node is kept no later round may fail, so only the first rounds can miss. A miss
        // in round 1 leaves rounds 2 and 3, which makes 2; a second miss fails the seed.
        EXPECT_GE(formed, 2);
    }

    // With no node in the band and none kept, no convoy; a town's node, once kept, serves the next.
    TestWorld w = Enter(NoBand, 1);
    RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    rebels.FormArmyConvoy();
    w.Frames(1);
    EXPECT_FALSE(rebels.RebelArmy);
    EXPECT_TRUE(rebels.RebelArmies.empty());
    EXPECT_EQ(w.Count("RebelArmyConvoy"), 0);
    // The town's convoy leaves its road node in RoadWaypoint, and the call after it falls back on
    // that node, although the node lies outside the band.
    rebels.FormArmyConvoyInRebelCity();
    rebels.FormArmyConvoy();
    w.Frames(1);
    // One convoy from each of the two calls above; the refused first call must have left nothing
    // in the list.
    EXPECT_EQ(rebels.RebelArmies.size(), 2u);
    EXPECT_LT(DistanceSqr(rebels.RebelArmy->GetTransform().Position(), At(w, "OasisRoad")), 1.f);
}

TEST(RebelRaids, ATownConvoyIsOfBMP1sFourTimesInTenAtTheTownsRoadAndIsReportedByTheTownsName) {
    TestWorld w = Enter(Field, 7);
    RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    HandTowns(w, {"Oasis"});
    int bmps = 0;
    constexpr int Convoys = 50;
    for (int i = 0; i < Convoys; ++i) {
        rebels.FormArmyConvoyInRebelCity();
        ASSERT_TRUE(rebels.RebelArmy);
        // Read before any frame runs, so the convoy still stands where it was made and 1 m is
        // tolerance enough.
        const Vector3 at = rebels.RebelArmy->GetTransform().Position();
        EXPECT_TRUE(DistanceSqr(at, At(w, "OasisRoad1")) < 1.f || DistanceSqr(at, At(w, "OasisRoad2")) < 1.f);
        if (rebels.RebelArmy->Name == "RebelBMP1Convoy") ++bmps;
        else EXPECT_EQ(rebels.RebelArmy->Name, "RebelArmyConvoy");
    }
    // No frame has run since the first convoy, so the call itself must do the listing. Infantry
    // groups differ: they join their list only when they start.
    EXPECT_EQ(rebels.RebelArmies.size(), static_cast<std::size_t>(Convoys));
    // Four in ten of 50 is 20, and the bounds accept 11 to 29, wide enough for the spread of a
    // fair draw but not for a share of one half or more as the usual result.
    EXPECT_GT(bmps, 10);
    EXPECT_LT(bmps, 30);
    EXPECT_EQ(Reports("Rebels have recruited an army in Oasis."), Convoys);

    // A town without roads and no node kept: nothing, and no report.
    TestWorld dry = Enter(Field, 7);
    // Dune has no road node, and in this newly loaded world no convoy has kept one yet, so neither
    // source of a place is left.
    HandTowns(dry, {"Dune"});
    RebelStrategyManager::Instance->FormArmyConvoyInRebelCity();
    EXPECT_FALSE(RebelStrategyManager::Instance->RebelArmy);
    EXPECT_EQ(Reports("Rebels have recruited an army in Dune."), 0);
}

TEST(RebelRaids, AnInfantryGroupComesNearItsTownButNeverWithin400MetresOfThePlayer) {
    TestWorld w = Enter(Field, 3);
    RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    HandTowns(w, {"Well"});
    const Vector3 town = At(w, "Well");
    int made = 0, held = 0;
    for (int i = 0; i < 40; ++i) {
        const std::size_t before = rebels.RebelInfantryArmies.size();
        // Cleared each round so that the group of the last round cannot pass for one made now.
        rebels.RebelInfantryArmy = ObjectRef();
        rebels.SpawnInfantryArmyNearRebelCity();
        // The group enters RebelInfantryArmies at its own start, so the size may be compared only
        // after a frame.
        w.Frames(1);
        if (!rebels.RebelInfantryArmy) {
            ++held;
            EXPECT_EQ(rebels.RebelInfantryArmies.size(), before);
            continue;
        }
        ++made;
        EXPECT_EQ(rebels.RebelInfantryArmies.size(), before + 1) << "the group lists itself as it starts";
        const Vector3 at = rebels.RebelInfantryArmy->GetTransform().Position();
        EXPECT_GT(DistanceSqr(at, w.Find("Player").GetTransform().Position()), 400.f * 400.f);
        // The box round the town is not symmetrical: 250 m to the west, east and south, but 300 m
        // to the north.
        EXPECT_GE(at.x - town.x, -250.f);
        EXPECT_LE(at.x - town.x, 250.f);
        EXPECT_GE(at.z - town.z, -250.f);
        EXPECT_LE(at.z - town.z, 300.f);
    }
    // Both counts must rise for the test to mean anything: without a group made, the distance
    // checks never run, and without one held back, the 400 m rule was never put to use.
    EXPECT_GT(made, 0);
    EXPECT_GT(held, 0) << "some places fell within 400 m of him";
}

TEST(RebelRaids, FourFiveOrSixRebelsCloseInFromTheSouthOnThePlayerUnlessHeFlies) {
    // Gathers the sizes over all seeds. Each run alone only has to lie between 4 and 6, while the
    // set at the end demands that each of the three sizes turns up.
    std::set<int> sizes;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestWorld w = Enter(Field, seed);
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        Object& player = w.Find("Player");
        const Vector3 him = player.GetTransform().Position();
        rebels.SpawnSoldiersSouthOfPlayerRoad();
        // The men join RebelsDeployed by their own start, which needs frames. Two are few enough
        // that they are still close to where they were placed.
        w.Frames(2);
        std::vector<SoldierMotor*> come;
        // Takes any body with a soldier's brain other than the player, so a soldier placed in the
        // scene itself would be counted as a raider and break the sizes.
        for (Object* o : w->Objects())
            if (SoldierMotor* body = o->GetComponent<SoldierMotor>(); body && body->FromSoldierAI && &body->GetObject() != &player)
                come.push_back(body);
        const int count = static_cast<int>(come.size());
        EXPECT_GE(count, 4);
        EXPECT_LE(count, 6);
        sizes.insert(count);
        for (SoldierMotor* body : come) {
            const Vector3 at = body->GetTransform().Position() - him;
            EXPECT_GE(at.x, -100.f);
            EXPECT_LT(at.x, 100.f);
            // The southern limit holds for every man, but the northern one depends on the kind:
            // machine-gunners stay between 225 and 175 m south, the others may stand up to 175 m
            // north.
            EXPECT_GE(at.z, -225.f);
            if (body->GetObject().Name == "RebelT1") EXPECT_LE(at.z, -175.f) << "a machine-gunner in the band south";
            else EXPECT_LE(at.z, 175.f);
            const SoldierAI& brain = *body->FromSoldierAI;
            EXPECT_EQ(brain.TargetMain.Get(), &player);
            // The goal is the spot where the player stood at the call, taken before the spawn.
            EXPECT_LT(glm::length(brain.Waypoint - him), 0.01f);
            EXPECT_EQ(std::count(rebels.RebelsDeployed.begin(), rebels.RebelsDeployed.end(), &body->GetObject()), 1)
                << "listed once";
        }
    }
    EXPECT_EQ(sizes, (std::set<int>{4, 5, 6}));

    TestWorld w = Enter(Field, 1);
    PlayerMotor::Instance->Flying = true;
    RebelStrategyManager::Instance->SpawnSoldiersSouthOfPlayerRoad();
    w.Frames(2);
    // Nothing has been spawned in this new world before, so an empty Rebel proves that the call
    // made nobody.
    EXPECT_FALSE(RebelStrategyManager::Instance->Rebel) << "none while he flies";
}

TEST(RebelRaids, CampsKeep100MetresApartAndTooNearSitesAreRedrawnAtMostNineTimesAGame) {
    TestWorld w = Enter(Field, 5);
    RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    for (int i = 0; i < 30; ++i) {
        const int attempts = rebels.CampSelectionAttempts;
        rebels.CampEstablishment();
        // With fewer than ten attempts behind it, a call may redraw and raise the count by
        // several. From 10 on it must add exactly one, so 10 becomes 11 and the loop cannot go on
        // retrying.
        if (attempts > 9) EXPECT_EQ(rebels.CampSelectionAttempts, attempts + 1) << "one draw a call once the retries are spent";
    }
    w.Frames(1);
    // Fatal on failure, since the next check reads the first two entries. Thirty calls still give
    // two camps, because any further site is too near one that stands.
    ASSERT_EQ(rebels.Camps.size(), 2u) << "CampSite1 or CampSite2, and CampSite3";
    EXPECT_GT(DistanceSqr(rebels.Camps[0]->GetTransform().Position(), rebels.Camps[1]->GetTransform().Position()), 100.f * 100.f);
    EXPECT_TRUE(rebels.CampTooNearOtherCamp);
    EXPECT_GE(rebels.CampSelectionAttempts, 10);
}

// The first node strictly between 200 and 500 m is RoadBand (RoadBomb stands at exactly 200 m).
TEST(RebelRaids, RoadVehiclesComeToTheFirstNodeOfTheBandUpToTheCap) {
    const struct {
        int Cap;
        int Min, Max;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 2, 3}};   // the third, a BMP-1 if not the AA pickup, always comes
    for (const auto& c : cases) {
        // Counts seen for one cap over its ten seeds. For a cap of 3, both 2 and 3 must occur,
        // which shows that one of the vehicles depends on a draw.
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE("cap " + std::to_string(c.Cap) + ", seed " + std::to_string(seed));
            TestWorld w = Enter(Field, seed);
            RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
            // Set before the spawn, which measures itself against this cap; changed afterwards, it
            // would have no effect on what came.
            rebels.MaxRebelVehiclesActive = c.Cap;
            rebels.SpawnRebelCarsOnRoads();
            w.Frames(1);
            const int count = static_cast<int>(rebels.VehiclesDeployed.size());
            EXPECT_GE(count, c.Min);
            EXPECT_LE(count, c.Max);
            seen.insert(count);
            const Vector3 node = At(w, "RoadBand");
            for (const Ref<TankControl>& v : rebels.VehiclesDeployed) {
                const Vector3 d = v->GetTransform().Position() - node;
                EXPECT_GE(d.x, -8.5f) << "placed -8 to 7 m off, settling a little";
                EXPECT_LE(d.x, 7.5f);
                EXPECT_GE(d.z, -8.5f);
                EXPECT_LE(d.z, 7.5f);
            }
            if (c.Cap == 1) EXPECT_EQ(rebels.VehiclesDeployed.front()->GetObject().Name, "MilitaryPickupAPC") << "one armoured pickup";
        }
        if (c.Cap == 3) EXPECT_EQ(seen, (std::set<int>{2, 3}));
    }
}

TEST(RebelRaids, TheMassiveInvasionFillsTheBandUpToTheCapAndEndsWithRebelsAttacking) {
    TestWorld w = Enter(Field, 11);
    RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    rebels.MaxRebelVehiclesActive = 1;
    // Six invasions in a row against a cap of one: however many of them find the node, the
    // vehicles already deployed must hold the later calls back.
    for (int i = 0; i < 6; ++i) rebels.SpawnMassiveVehicleInvasion();
    w.Frames(1);
    EXPECT_EQ(rebels.VehiclesDeployed.size(), 1u) << "only RoadBand lies in the band, and the cap is one";
    // An offset of up to 8 m on both axes is about 11.3 m on the diagonal, so 12 m covers the
    // whole square and a little settling.
    EXPECT_LT(glm::length(rebels.VehiclesDeployed.front()->GetTransform().Position() - At(w, "RoadBand")), 12.f);
    EXPECT_EQ(MessageLine(), "Rebels Attacking");
}

TEST(RebelRaids, OneGunshipAtATimeComes600MetresSouthAndWithdrawsToItsWaypoint45To90SecondsLater) {
    TestWorld w = Enter(Field, 2);
    RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    // Taken before the spawn, since the withdrawal is timed from there. The waits below subtract
    // the time already spent, so the frame in between does not add to them.
    const double start = w->Now();
    const Vector3 him = w.Find("Player").GetTransform().Position();
    rebels.Mi24HindSpawnInFlight();
    // Called again before a frame has run, so the first gunship has to count as deployed at once
    // and not only from its start.
    rebels.Mi24HindSpawnInFlight();
    w.Frames(1);
    ASSERT_EQ(rebels.Mi24HindDeployed.size(), 1u) << "never two";
    EXPECT_EQ(w.Count("Mi24Hind"), 1);
    EXPECT_EQ(MessageLine(), "Incoming Rebel Mi-24");
    AirplaneControl& gunship = *rebels.Mi24HindDeployed.front();
    AirplaneAI& pilot = *gunship.RefAirplaneAI;
    EXPECT_EQ(pilot.TargetMainGround.Get(), &w.Find("Player"));
    const Vector3 came = rebels.RebelHelicopter->GetTransform().Position();
    // Expected 100 m up and 600 m south; the 5 m leave room for the one frame it has already
    // flown.
    EXPECT_LT(glm::length(came - (him + Vector3(0.f, 100.f, -600.f))), 5.f);

    w.Seconds(start + 44.9 - w->Now());
    EXPECT_NE(pilot.Waypoint.Get(), &w.Find("GunshipRetreat")) << "still on the attack";
    // The draw ends at 90 s, so 0.2 s later the withdrawal must be done whatever was drawn, just
    // as 44.9 s lies before the earliest one.
    w.Seconds(start + 90.2 - w->Now());
    EXPECT_TRUE(pilot.TargetsGround.empty());
    EXPECT_FALSE(pilot.TargetMainGround);
    EXPECT_EQ(pilot.FlightMode, 4);
    EXPECT_EQ(pilot.Waypoint.Get(), &w.Find("GunshipRetreat"));
}

TEST(RebelRaids, AMissileRisesFromADesertSiteAimedWithin100MetresOfThePlayerWithItsReport) {
    int he = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestWorld w = Enter(Field, seed);
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        const Vector3 him = w.Find("Player").GetTransform().Position();
        rebels.BallisticMissileSpawnInDesert();
        ASSERT_TRUE(rebels.RebelScudMissile);
        // Measured with no frame in between, so the missile is still 50 m above its site and has
        // not begun to climb.
        const Vector3 at = rebels.RebelScudMissile->GetTransform().Position();
        const bool fromSite = glm::length(at - (At(w, "MissileSite1") + Vector3(0, 50, 0))) < 0.1f ||
                              glm::length(at - (At(w, "MissileSite2") + Vector3(0, 50, 0))) < 0.1f;
        EXPECT_TRUE(fromSite);
        const Vector3 aim = rebels.RebelScudMissile->GetComponent<ScudMissileControl>()->TargetCoordinates - him;
        // The limit applies to each axis on its own, so the aim falls in a square and can be up to
        // about 141 m from him at a corner.
        EXPECT_LE(std::abs(aim.x), 100.f);
        EXPECT_LE(std::abs(aim.z), 100.f);
        if (rebels.RebelScudMissile->Name == "ScudMissile") ++he;
        EXPECT_EQ(Reports("Aerial Reconnaissance has detected a Rebel Ballistic Missile Launch in the desert!"), 1);
    }
    // At least 12 of 20 must be of the plain kind, and fewer than 20, so one seed or more has to
    // give the other kind.
    EXPECT_GE(he, 12);
    EXPECT_LT(he, 20) << "a chemical one now and then";

    // No site left: nothing rises and nothing is reported.
    TestWorld w = Enter(Field, 1);
    RebelStrategyManager::Instance->BallisticMissilePositions.clear();
    RebelStrategyManager::Instance->BallisticMissileSpawnInDesert();
    EXPECT_FALSE(RebelStrategyManager::Instance->RebelScudMissile);
    // The report belongs to a launch: with no site to rise from, the call must stop before sending
    // it.
    EXPECT_EQ(Reports("Aerial Reconnaissance has detected a Rebel Ballistic Missile Launch in the desert!"), 0);
}

// RoadBomb, the first two-link node, stands 200 m north: beyond 150 m from where he starts, within
// 150 m once he has walked 60 m north.
TEST(RebelRaids, ACarBombIsPlacedByATwoLinkNodeWithin350MetresButNeverWithin150) {
    TestWorld w = Enter(Field, 4);
    RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    rebels.CarBombPlaceNearRoad();
    ASSERT_TRUE(rebels.CarBomb);
    const Vector3 d = rebels.CarBomb->GetTransform().Position() - At(w, "RoadBomb");
    EXPECT_LE(std::abs(d.x), 20.f);
    EXPECT_LE(std::abs(d.z), 20.f);
    Destroy(rebels.CarBomb.Get());
    w.Frames(1);

    // Stops once he is past 55 m, which leaves less than 145 m to the node at 200 m, safely inside
    // the 150 m limit. The goal of 70 m lies beyond the stop so that he does not halt short of it.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, Vector3(0.f, 0.f, 70.f), [] { return walk_to::PlayerAt().z > 55.f; }));
    const float walked = walk_to::PlayerAt().z;
    // Emptied so that the check below can only find a bomb placed by the second call.
    rebels.CarBomb = ObjectRef();
    rebels.CarBombPlaceNearRoad();
    EXPECT_FALSE(rebels.CarBomb) << "the node is " << 200.f - walked << " m from him";
}

// A storm the rebels take their chance on (below 0.33) brings them out of the oldest storm 30 s
// later, if that storm is then within 250 m of him.
TEST(RebelRaids, ASandstormAmbushComesOutOfTheOldestStormThirtySecondsOnIfItIsWithin250Metres) {
    const struct {
        const char* Case;
        float OldestAt;   // m north of him when the ambush falls due; below 0 the storm is gone
        bool Second;      // a younger storm 50 m off
        bool Comes;
    } cases[] = {
        {"near", 100.f, false, true}, {"at 249 m", 249.f, false, true}, {"at 250 m", 250.f, false, false},
        {"the oldest far, a younger near", 400.f, true, false}, {"no storm left", -1.f, false, false},
    };
    // The pair at 249 and 250 m pins the limit as exclusive. The case with a younger storm at 50 m
    // shows that the ambush looks at the oldest alone and does not fall back on a nearer one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TestWorld w = Enter(Field, 1);
        SandstormManager& storms = *SandstormManager::Instance;
        // Must stay directly before StartSandstorm, whose first draw decides on the ambush. Any
        // draw put between them would use up the chosen value.
        Random::Seed(SeedWhere([] { return Random::Value() < 0.33f; }));
        storms.StartSandstorm();
        ASSERT_TRUE(RebelStrategyManager::Instance->IsInvoking("SandstormAttackStart"));
        const double due = w->Now() + 30.0;
        if (c.Second) {
            Object& younger = w.Spawn("Sandstorm", Vector3(0.f, 2.f, 50.f));
            // Added at the back, so the front of the list is still the oldest storm, the one the
            // test moves or removes.
            storms.Sandstorms.emplace_back(&younger);
        }
        // Stops 0.2 s before the ambush falls due, so the storm is put in place at the last moment
        // and cannot drift far from the distance under test.
        w.Seconds(29.8);
        Object& oldest = *storms.Sandstorms.front();
        const Vector3 him = w.Find("Player").GetTransform().Position();
        if (c.OldestAt < 0.f) {
            w.Kill(oldest);
        } else {
            oldest.GetTransform().SetPosition(him + Vector3(0.f, 0.f, c.OldestAt));
        }
        const Vector3 storm = him + Vector3(0.f, 0.f, c.OldestAt);
        w.Seconds(due - w->Now() + 0.1);
        int near = 0;
        for (Object* o : w->Objects()) {
            const SoldierMotor* body = o->GetComponent<SoldierMotor>();
            if (!body || !body->FromSoldierAI || o == &w.Find("Player")) continue;
            const Vector3 d = o->GetTransform().Position() - storm;
            // Checked per axis, with half a metre over the 16 m for the steps the men may have
            // taken since they came.
            EXPECT_LE(std::max(std::abs(d.x), std::abs(d.z)), 16.5f) << "within 16 m of the oldest storm";
            EXPECT_LT(glm::length(body->FromSoldierAI->Waypoint - him), 0.01f) << "advancing on him";
            ++near;
        }
        if (c.Comes) {
            EXPECT_GE(near, 7);
            EXPECT_LE(near, 17);
        } else {
            EXPECT_EQ(near, 0);
        }
    }
}

// Scripted draws of a pass that reaches the missile step: nothing before it (no convoy, vehicles,
// soldiers, camp or gunship; no block left to seize, whatever the nation's loyalty has come to),
// then its chance below 0.025. Before 180 s of game time it does nothing; after, a lone launcher
// of the scene goes, the list empties and a missile rises.
TEST(RebelRaids, TheMissileStepWaits180SecondsThenTakesALoneLauncherAndRaisesAMissile) {
    // The first two cases differ in time and the last two in the number of launchers. With two,
    // the missile still rises and the list still empties, but both launchers stay in the world.
    const struct {
        double At;
        int Launchers;
        bool Rises;
    } cases[] = {{100.0, 1, false}, {185.0, 1, true}, {185.0, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Launchers) + " launchers at " + std::to_string(c.At) + " s");
        TestWorld w = Enter(Field, 1);
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        rebels.MaxRebelVehiclesActive = 0;
        // An empty list keeps the seizure from happening at any loyalty, even one at which its
        // chance is certain, so it cannot interfere with the scripted pass.
        BuildingManager::Instance->BuildingsType4Region0.clear();
        std::vector<ObjectRef> launchers;
        for (int i = 0; i < c.Launchers; ++i) {
            Object& launcher = w.Spawn("ScudLauncher", Vector3(-3000.f + 30.f * static_cast<float>(i), 0.5f, 0.f));
            rebels.ScudLaunchers.emplace_back(launcher.GetComponent<ScudControl>());
            launchers.emplace_back(&launcher);
        }
        // The wait comes before the seeding, because strategy passes and other play during it draw
        // from the same generator.
        w.Seconds(c.At - w->Now());
        // The draws are repeated in the order the pass makes them, which holds because
        // declarations separated by commas run from left to right. A new draw added to the pass
        // before the missile step must be added here as well, or the seed found no longer leads to
        // a launch.
        Random::Seed(SeedWhere([] {
            const float convoy = Random::Value(), vehicles = Random::Value();
            Random::Value();   // the invasion's, which the cooldown holds back
            const float soldiers = Random::Value(), camp = Random::Value();
            Random::Value();   // the seizure's, with nothing to seize
            const float gunship = Random::Value(), missile = Random::Value();
            return convoy >= 0.2f && vehicles >= 0.05f && soldiers >= 0.025f && camp >= 0.1f && gunship >= 0.075f && missile < 0.025f;
        }));
        rebels.RebelStrategyUpdate();
        w.Frames(1);
        EXPECT_EQ(static_cast<bool>(rebels.RebelScudMissile), c.Rises);
        EXPECT_EQ(rebels.ScudLaunchers.empty(), c.Rises);
        // A launcher may vanish only if the missile rose and it was the only one: 1 at 100 s
        // stays, 1 at 185 s goes, 2 at 185 s both stay.
        for (const ObjectRef& launcher : launchers) EXPECT_EQ(static_cast<bool>(launcher), !c.Rises || c.Launchers != 1);
    }
}

} // namespace
