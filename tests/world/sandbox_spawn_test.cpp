// The sandbox battlefield populated as its scene starts: six bases in their ranges with their
// names, sector and field hospitals, the counts the sandbox menu set, gun crews, and the player at
// his side's base half a second in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "frame/GameManager.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "world/SandboxUnitSpawner.h"

namespace {

struct Settings {
    bool Union = false;
    int Branch = 1;
    bool Winter = false;
    int Artillery = 0, Tanks = 0, Vehicles = 0, Airplanes = 0;
};

std::vector<const Object*> Named(TestWorld& w, std::string_view name) {
    std::vector<const Object*> found;
    for (const Object* o : w->Objects())
        if (o->Name == name && !o->DestroyPending()) found.push_back(o);
    return found;
}

// As the sandbox menu leaves the game state before it loads the battle.
TestWorld Sandbox(const Settings& s, uint32_t seed = 1) {
    TestWorld w = TestWorld::Empty({.Seed = seed});
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w.Frames(1);
        GameManager& gm = *GameManager::Instance;
        gm.UnionFaction = s.Union;
        gm.ArmyBranchType = s.Branch;
        gm.Winter = s.Winter;
        gm.SandboxArtilleryFin = gm.SandboxArtilleryRUS = s.Artillery;
        gm.SandboxTanksFin = gm.SandboxTanksRUS = s.Tanks;
        gm.SandboxVehiclesFin = gm.SandboxVehiclesRUS = s.Vehicles;
        gm.SandboxAirplanesFin = gm.SandboxAirplanesRUS = s.Airplanes;
        gm.SandboxTerrainWater = gm.SandboxTerrainHills = gm.SandboxTerrainTrees = 2.f;
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/world/sandbox_field.json"));
    } catch (const DataError& e) {
        ADD_FAILURE() << e.what();
    }
    return w;
}

TEST(SandboxSpawn, ThePlayerStartsBesideHisSidesBaseHalfASecondIn) {
    struct Case {
        bool Union;
        int Branch;
        const char* Base;
    };
    const Case cases[] = {{false, 1, "Base NW"}, {true, 1, "Base S.W."}, {false, 4, "Base N."}, {true, 4, "Base S."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Base);
        TestWorld w = Sandbox({.Union = c.Union, .Branch = c.Branch});
        w.Seconds(0.6);
        const Object* base = nullptr;
        for (const Object* o : Named(w, "BaseFinland"))
            if (o->GetComponent<StrongpointControl>()->StrongholdName == c.Base) base = o;
        for (const Object* o : Named(w, "BaseSoviet"))
            if (o->GetComponent<StrongpointControl>()->StrongholdName == c.Base) base = o;
        ASSERT_NE(base, nullptr);
        const Vector3 at = PlayerMotor::Instance->GetTransform().Position();
        const Vector3 b = base->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, b.x + 10.f);
        EXPECT_FLOAT_EQ(at.z, b.z + 10.f);
        EXPECT_FLOAT_EQ(at.y, b.y);
    }
}

TEST(SandboxSpawn, SixBasesLieInTheirRangesOnTheGroundWithTheirNamesListsAndHospitals) {
    TestWorld w = Sandbox({});
    w.Frames(1);
    const auto& spawner = *w.Find("SandboxUnitSpawner").GetComponent<SandboxUnitSpawner>();
    struct Range {
        const char* Name;
        int X0, X1, Z0, Z1;
        bool Finnish;
        const char* Hospital;
    };
    const Range ranges[] = {
        {"Base NW", -300, -31, 100, 249, true, "FieldHospitalFIN1"},
        {"Base N.E.", 30, 299, 100, 249, true, "FieldHospitalFIN2"},
        {"Base N.", -100, 99, 280, 349, true, "FieldHospitalFIN3"},
        {"Base S.W.", -300, -31, -249, -100, false, "FieldHospitalRUS1"},
        {"Base S.E.", 30, 299, -249, -100, false, "FieldHospitalRUS2"},
        {"Base S.", -100, 99, -349, -280, false, "FieldHospitalRUS3"},
    };
    const int trees = w.Find("Terrain").GetComponent<Terrain>()->Data().TreeInstanceCount();
    EXPECT_GT(trees, 0);
    EXPECT_LE(trees, 16000 + 6000 + 1) << "one generation of trees at the middle density";
    const StrongholdManager& holds = *StrongholdManager::Instance;
    ASSERT_EQ(holds.ConfederateStrongholdsSector6.size(), 3u);
    ASSERT_EQ(holds.UnionStrongholdsSector6.size(), 3u);
    for (int i = 0; i < 6; ++i) {
        const Range& r = ranges[i];
        SCOPED_TRACE(r.Name);
        const Object& base = *(r.Finnish ? holds.ConfederateStrongholdsSector6[i] : holds.UnionStrongholdsSector6[i - 3]).Get();
        const StrongpointControl& point = *base.GetComponent<StrongpointControl>();
        EXPECT_EQ(point.StrongholdName, r.Name);
        EXPECT_EQ(point.SectorNr, 6);
        EXPECT_EQ(point.Faction, r.Finnish ? 1 : 2);
        const Vector3 p = base.GetTransform().Position();
        EXPECT_GE(p.x, r.X0);
        EXPECT_LE(p.x, r.X1);
        EXPECT_GE(p.z, r.Z0);
        EXPECT_LE(p.z, r.Z1);
        EXPECT_FLOAT_EQ(p.y, std::max(spawner.GroundHeight(p.x, p.z), 31.f) - 30.f);
        const Vector3 h = w.Find(r.Hospital).GetTransform().Position();
        EXPECT_LE(std::fabs(h.x - p.x), 8.f);
        EXPECT_LE(std::fabs(h.z - p.z), 8.f);
    }
}

TEST(SandboxSpawn, CountsMakeTheirKindsGunsHaveTwoCrewAndAntiAircraftGunsComeOnlyAgainstFourAircraft) {
    struct Case {
        int Count;
        bool Winter;
    };
    for (const Case& c : {Case{0, false}, Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE("count " + std::to_string(c.Count));
        TestWorld w = Sandbox({.Winter = c.Winter, .Artillery = c.Count, .Tanks = c.Count, .Vehicles = c.Count, .Airplanes = c.Count});
        w.Frames(1);
        const bool antiAir = c.Count >= 4;
        EXPECT_EQ(w.Count("Bofors40mmAA"), antiAir ? 1 : 0);
        EXPECT_EQ(w.Count("AAGunM1931"), antiAir ? 1 : 0);
        const int fieldGuns = w.Count("FieldGunLeFH18") + w.Count("Nebelwerfer41") + w.Count("Mortar82mm") + w.Count("HowitzerM1909");
        EXPECT_EQ(fieldGuns, 2 * c.Count);
        const int guns = fieldGuns + (antiAir ? 2 : 0);
        EXPECT_EQ(w.Count("ArtillerySoldierFIN") + w.Count("ArtillerySoldierRUS"), 2 * guns);
        for (const Object* man : Named(w, "ArtillerySoldierFIN")) EXPECT_EQ(man->GetComponent<SoldierMotor>()->Sector, 6);
        for (const Object* man : Named(w, "ArtillerySoldierRUS")) EXPECT_EQ(man->GetComponent<SoldierMotor>()->Sector, 6);
        EXPECT_EQ(w.Count("FokkerXXI") + w.Count("TupolevSB2FIN"), c.Count);
        EXPECT_LE(w.Count("T26RUS"), c.Count) << "a Soviet tank pass may make nothing";
        EXPECT_EQ(w.Count("Reindeer") + w.Count("ReindeerTransport") > 0, c.Winter);
        EXPECT_EQ(w.Count("Sled"), c.Winter ? 1 : 0);
        // Side 1's guns and aircraft face south (150..209 degrees), side 2's field guns north.
        const auto yaw = [](const Object* o) { return Math::EulerAngles(o->GetTransform().Rotation()).y; };
        for (const char* name : {"FieldGunLeFH18", "Nebelwerfer41", "Mortar82mm", "FokkerXXI", "TupolevSB2FIN", "Bofors40mmAA", "AAGunM1931"})
            for (const Object* o : Named(w, name)) {
                EXPECT_GE(yaw(o), 149.5f) << name;
                EXPECT_LE(yaw(o), 209.5f) << name;
            }
        for (const Object* o : Named(w, "HowitzerM1909")) EXPECT_TRUE(yaw(o) <= 29.5f || yaw(o) >= 329.5f) << yaw(o);
        for (const char* name : {"TupolevSB2RUS", "SturmovikIL2", "PolikarpovI16"})
            for (const Object* o : Named(w, name)) EXPECT_TRUE(yaw(o) <= 29.5f || yaw(o) >= 359.5f) << name << " " << yaw(o);
        EXPECT_EQ(w.Count("PzB39"), 1);
        EXPECT_EQ(w.Count("PTRD41"), 1);
    }
}

} // namespace
