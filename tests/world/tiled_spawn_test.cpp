// The tiled battlefield populated as its scene starts, seeded: herds and a sled in summer too, a
// field hospital at "Base NW" and "Base S.W." only, exactly the Soviet tanks asked for, plank houses
// only where the ground stands more than 2 m high, and none of the single battlefield's oil wells,
// churches, warehouses or anti-tank rifles; the player beside his base half a second in.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/GameManager.h"
#include "front/StrongpointControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "world/SandboxUnitSpawner500.h"

namespace {

int Count(TestWorld& w, std::string_view name) {
    int n = 0;
    for (const Object* o : w->Objects()) n += o->Name == name && !o->DestroyPending();
    return n;
}

const Object* BaseNamed(TestWorld& w, std::string_view name) {
    for (const Object* o : w->Objects())
        if (const auto* point = o->GetComponent<StrongpointControl>(); point && point->StrongholdName == name) return o;
    return nullptr;
}

// As the sandbox menu leaves the game state, in summer, then the tiled layout's fixture.
TestWorld Tiled(int tanksRUS, bool union_ = false, uint32_t seed = 1) {
    TestWorld w = TestWorld::Empty({.Seed = seed});
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w.Frames(1);
        GameManager& gm = *GameManager::Instance;
        gm.UnionFaction = union_;
        gm.ArmyBranchType = 1;
        gm.Winter = false;
        gm.SandboxTanksRUS = tanksRUS;
        gm.SandboxTanksFin = gm.SandboxArtilleryFin = gm.SandboxArtilleryRUS = 0;
        gm.SandboxVehiclesFin = gm.SandboxVehiclesRUS = gm.SandboxAirplanesFin = gm.SandboxAirplanesRUS = 0;
        gm.SandboxTerrainWater = gm.SandboxTerrainHills = gm.SandboxTerrainTrees = 2.f;
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/world/tiled_field.json"));
    } catch (const DataError& e) {
        ADD_FAILURE() << e.what();
    }
    w.Frames(1);
    return w;
}

TEST(TiledSpawn, SummerHerdsOneHospitalASideAndThePlainerCountryside) {
    TestWorld w = Tiled(0);
    EXPECT_GT(Count(w, "Reindeer") + Count(w, "ReindeerTransport"), 0) << "herds in summer too";
    EXPECT_EQ(Count(w, "Sled"), 1);
    for (const auto [hospital, base] : {std::pair{"FieldHospitalFIN1", "Base NW"}, std::pair{"FieldHospitalRUS1", "Base S.W."}}) {
        const Object* b = BaseNamed(w, base);
        ASSERT_NE(b, nullptr) << base;
        const Vector3 h = w.Find(hospital).GetTransform().Position(), p = b->GetTransform().Position();
        EXPECT_LE(std::fabs(h.x - p.x), 8.f) << hospital;
        EXPECT_LE(std::fabs(h.z - p.z), 8.f) << hospital;
    }
    for (const char* hospital : {"FieldHospitalFIN2", "FieldHospitalFIN3", "FieldHospitalRUS2", "FieldHospitalRUS3"})
        EXPECT_FLOAT_EQ(std::fabs(w.Find(hospital).GetTransform().Position().x), 500.f) << hospital << " stays where the scene put it";
    for (const char* none : {"OilWell", "ChurchWoodSmall", "ChapelSmall", "WarehouseWalls", "PzB39", "PTRD41", "House", "BarnOpen"})
        EXPECT_EQ(Count(w, none), 0) << none;
    const SandboxUnitSpawner500& spawner = *w.Find("SandboxUnitSpawner500").GetComponent<SandboxUnitSpawner500>();
    int houses = 0;
    for (const Object* o : w->Objects()) {
        if (o->Name != "PlankHouseSummer") continue;
        ++houses;
        const Vector3 p = o->GetTransform().Position();
        EXPECT_GT(p.y, 2.f) << "on ground above 2 m";
        EXPECT_FLOAT_EQ(p.y, spawner.GroundHeight(p.x, p.z) - 30.f);
        EXPECT_LE(std::fabs(p.x), 600.f);
        EXPECT_LE(std::fabs(p.z), 600.f);
    }
    EXPECT_LT(houses, 40);
}

// Every pass of the Soviet tank routine makes a vehicle: n asked, n stand around bases 4 and 5.
TEST(TiledSpawn, TheSovietSideGetsExactlyTheTanksAsked) {
    for (int n : {0, 3, 11}) {
        SCOPED_TRACE(n);
        TestWorld w = Tiled(n, false, 7u + static_cast<uint32_t>(n));
        EXPECT_EQ(Count(w, "T26RUS"), n);
    }
}

// Half a second in he stands 10 m off his side's first base.
TEST(TiledSpawn, ThePlayerStartsBesideHisSidesBase) {
    for (const auto [union_, base] : {std::pair{false, "Base NW"}, std::pair{true, "Base S.W."}}) {
        SCOPED_TRACE(base);
        TestWorld w = Tiled(0, union_);
        w.Seconds(0.6);
        const Object* b = BaseNamed(w, base);
        ASSERT_NE(b, nullptr);
        const Vector3 at = PlayerMotor::Instance->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, b->GetTransform().Position().x + 10.f);
        EXPECT_FLOAT_EQ(at.z, b->GetTransform().Position().z + 10.f);
    }
}

} // namespace
