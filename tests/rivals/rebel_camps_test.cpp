// A rebel camp met as the player meets it, walking up to it by the stick: at its first 10 s check
// within 400 m a group of machine-gunners round it, the howitzer north of it and one to three armed
// vehicles about it; the next group only once the drawn wait is over; held by the home nation it
// brings nothing, and retaken by the rebels it brings what it still owes. Nothing it makes joins the
// rebels' strategy lists (its men enter the rebels in play by their own start, as every rebel does).
// Fixtures: tests/scenes/rebels/camp_walk.json, camp_alone.json.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "../frame/walk_to.h"
#include "front/StrongpointControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "rivals/RebelCampControl.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Fixture = "tests/scenes/rebels/camp_walk.json";
const char* const VehicleKinds[] = {"RebelSumo_Samurai_APC_T1", "PickupZU23", "PickupS5UB16", "RebelVQ_SafariSand_APC_T1",
                                    "SdKfz251C"};

struct Camp {
    TestWorld W = TestWorld::Load(Fixture);
    Object& Site = W.Find("Camp");
    RebelCampControl& C = *Site.GetComponent<RebelCampControl>();
    Camp() { W.Frames(1); }

    Vector3 At() const { return Site.GetTransform().Position(); }
    float PlayerOff() const { return walk_to::Level(walk_to::PlayerAt(), At()); }

    // North by the stick until the camp lies just within 400 m.
    void WalkIntoRange() {
        const Vector3 camp = At();
        WalkTo(W, camp, [&] { return PlayerOff() < 399.9f; });
    }

    // The rebels of the camp's groups: those on foot, not the vehicles' crews.
    std::vector<const SoldierMotor*> Group() {
        std::vector<const SoldierMotor*> men;
        for (const Object* o : W->Objects())
            if (const SoldierMotor* body = o->Name == "RebelT1" ? o->GetComponent<SoldierMotor>() : nullptr)
                if (!body->OnTruck) men.push_back(body);
        return men;
    }

    std::vector<const Object*> VehiclesMade() {
        std::vector<const Object*> made;
        for (const Object* o : W->Objects())
            for (const char* kind : VehicleKinds)
                if (o->Name == kind) made.push_back(o);
        return made;
    }
    int Vehicles() { return static_cast<int>(VehiclesMade().size()); }
};

TEST(RebelCampVisit, TheFirstVisitBringsAGroupRoundTheCampTheHowitzerNorthOfItAndOneToThreeVehiclesInOnePass) {
    Camp camp;
    ASSERT_GT(camp.PlayerOff(), 400.f);
    camp.W.Seconds(25);
    EXPECT_TRUE(camp.Group().empty()) << "405 m off: nothing";
    EXPECT_FALSE(camp.C.PlayerInArea);

    ASSERT_NO_FATAL_FAILURE(camp.WalkIntoRange());
    // Caught at the pass that finds him (the next, at the latest), before anyone moves off.
    for (int i = 0; i < 102 && camp.Group().empty(); ++i) camp.W.Seconds(0.1);
    ASSERT_TRUE(camp.C.PlayerInArea);

    const std::vector<const SoldierMotor*> men = camp.Group();
    EXPECT_GE(men.size(), 3u);
    EXPECT_LE(men.size(), 24u);
    for (const SoldierMotor* man : men) {
        const Vector3 off = man->GetTransform().Position() - camp.At();
        EXPECT_LE(std::fabs(off.x), 4.5f);
        EXPECT_LE(std::fabs(off.z), 4.5f);
        EXPECT_EQ(man->Sector, 7) << "the camp's sector";
    }

    ASSERT_TRUE(camp.C.ArtillerySpawned);
    const Object* gun = camp.C.Artillery.Get();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Name, "FieldGunLeFH18");
    const Vector3 gunOff = gun->GetTransform().Position() - camp.At();
    EXPECT_NEAR(gunOff.x, 0.f, 0.5f);
    EXPECT_NEAR(gunOff.z, 16.f, 0.5f) << "16 m north";
    EXPECT_NEAR(gun->GetTransform().EulerAngles().y, 0.f, 1.f) << "unturned";

    EXPECT_GE(camp.C.RebelsToSpawn, 1);
    EXPECT_LE(camp.C.RebelsToSpawn, 3);
    EXPECT_EQ(camp.Vehicles(), camp.C.RebelsToSpawn);
    const Object* last = camp.C.RebelVehicle.Get();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Name, camp.C.RebelVehiclePrefab.Name) << "made from the template kept";
    for (const Object* vehicle : camp.VehiclesMade()) {
        const Vector3 off = vehicle->GetTransform().Position() - camp.At();
        EXPECT_LE(std::fabs(off.x), 40.5f);
        EXPECT_LE(std::fabs(off.z), 40.5f);
    }
    EXPECT_FLOAT_EQ(camp.C.TimeSinceSpawn, 0.f);

    // Nothing the camp made joined the strategy's lists; its men are each listed once, by their start.
    const RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    ASSERT_NE(rebels, nullptr);
    EXPECT_TRUE(rebels->VehiclesDeployed.empty());
    EXPECT_TRUE(rebels->RebelArmies.empty());
    EXPECT_TRUE(rebels->RebelInfantryArmies.empty());
    EXPECT_TRUE(rebels->Camps.empty());
    for (const SoldierMotor* man : men)
        EXPECT_EQ(std::count(rebels->RebelsDeployed.begin(), rebels->RebelsDeployed.end(), &man->GetObject()), 1);
}

TEST(RebelCampVisit, WhileHeStaysTheNextGroupComesAtTheFirstPassPastTheDrawnWait) {
    Camp camp;
    ASSERT_NO_FATAL_FAILURE(camp.WalkIntoRange());
    camp.W.Seconds(10.1);
    const std::size_t first = camp.Group().size();
    ASSERT_GE(first, 3u);
    const float wait = camp.C.RandSpawnTimeVariation;
    EXPECT_GE(wait, 0.f);
    EXPECT_LE(wait, 299.f);
    EXPECT_EQ(wait, std::floor(wait)) << "whole seconds";
    const int vehicles = camp.Vehicles();

    // Pass by pass: the count rises by 10; nothing comes while it is at most the wait + 300.
    int passes = 0;
    while (camp.C.TimeSinceSpawn > 0.f || passes == 0) {
        const float before = camp.C.TimeSinceSpawn;
        camp.W.Seconds(10);
        ++passes;
        ASSERT_LE(passes, 61) << "a group within 610 s";
        if (camp.C.TimeSinceSpawn == 0.f) break;
        EXPECT_FLOAT_EQ(camp.C.TimeSinceSpawn, before + 10.f);
        EXPECT_EQ(camp.Group().size(), first) << "not due at " << camp.C.TimeSinceSpawn << " s";
    }
    const float counted = 10.f * static_cast<float>(passes);
    EXPECT_GT(counted, wait + 300.f);
    EXPECT_LE(counted, wait + 310.f) << "at the first pass past the wait";
    EXPECT_GT(camp.Group().size(), first) << "the second group";
    EXPECT_EQ(camp.Vehicles(), vehicles) << "the vehicles come once";
}

TEST(RebelCampVisit, HeldByTheNationItBringsNothingAndRetakenByTheRebelsItBringsWhatItOwes) {
    Camp camp;
    StrongpointControl& point = *camp.Site.GetComponent<StrongpointControl>();
    point.UnionControl();
    EXPECT_EQ(camp.C.Faction, 2) << "the capture point hands the camp over";
    EXPECT_TRUE(camp.W.Find("RebelCampNationFlag").ActiveSelf()) << "the nation's flag flies";
    EXPECT_FALSE(camp.W.Find("RebelCampFlag").ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(camp.WalkIntoRange());
    camp.W.Seconds(200);
    EXPECT_TRUE(camp.C.PlayerInArea);
    EXPECT_TRUE(camp.Group().empty());
    EXPECT_EQ(camp.Vehicles(), 0);
    EXPECT_FALSE(camp.C.ArtillerySpawned);

    point.ConfederateControl();
    EXPECT_EQ(camp.C.Faction, 1);
    EXPECT_TRUE(camp.W.Find("RebelCampFlag").ActiveSelf()) << "the rebels' flag again";
    camp.W.Seconds(10.1);
    EXPECT_GE(camp.Group().size(), 3u) << "the count rose all along: a group at once";
    EXPECT_TRUE(camp.C.ArtillerySpawned);
    EXPECT_NE(camp.C.Artillery.Get(), nullptr);
    EXPECT_GE(camp.Vehicles(), 1);
}

// Group sizes over many productions: 3 to 12 with a chance of 0.85, else 3 to 24. The camp's men
// come from no template here, so only the draws are made.
TEST(RebelCampVisit, GroupsAreMostlyThreeToTwelveAndNowAndThenUpToTwentyFour) {
    TestWorld w = TestWorld::Load("tests/scenes/rebels/camp_alone.json");
    w.Frames(1);
    RebelCampControl& camp = *w.Find("Camp").GetComponent<RebelCampControl>();
    int large = 0, sum = 0;
    constexpr int Groups = 400;
    for (int i = 0; i < Groups; ++i) {
        camp.TimeSinceSpawn = 600.f;
        camp.SpawnRebels();
        ASSERT_GE(camp.RebelsToSpawn, 3);
        ASSERT_LE(camp.RebelsToSpawn, 24);
        large += camp.RebelsToSpawn > 12;
        sum += camp.RebelsToSpawn;
    }
    // 0.15 × 12/22 of the groups are larger than 12 (about 33 of 400); the mean is about 8.5.
    EXPECT_GT(large, 10);
    EXPECT_LT(large, 70);
    EXPECT_NEAR(static_cast<double>(sum) / Groups, 0.85 * 7.5 + 0.15 * 13.5, 0.8);
}

// A scene that gives the camp no templates (no registry, no regime carriers) loses only what it
// would have made: the draws and the wait go on, nothing is made and nothing is read past a list.
TEST(RebelCampVisit, WithoutTemplatesTheCampMakesNothingAndStillDrawsItsWait) {
    TestWorld w = TestWorld::Load("tests/scenes/rebels/camp_alone.json");
    w.Frames(1);
    RebelCampControl& camp = *w.Find("Camp").GetComponent<RebelCampControl>();
    const std::size_t objects = w->Objects().size();
    for (int i = 0; i < 30; ++i) {
        camp.TimeSinceSpawn = 600.f;
        camp.SpawnArtillery();
        camp.SpawnRebelVehicles();
        EXPECT_EQ(camp.RebelVehicle.Get(), nullptr);
        EXPECT_EQ(camp.Artillery.Get(), nullptr);
        EXPECT_GE(camp.RebelsToSpawn, 1);
        EXPECT_LE(camp.RebelsToSpawn, 3);
        EXPECT_FLOAT_EQ(camp.TimeSinceSpawn, 0.f);
    }
    EXPECT_EQ(w->Objects().size(), objects);
}

} // namespace
