// The sandbox battlefield populated as its scene starts: six bases in their ranges with their
// names, sector and field hospitals, the counts the sandbox menu set, gun crews, and the player at
// his side's base half a second in; and the battle scene itself, as the sandbox menu sets it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frame/GameManager.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "world/SandboxUnitSpawner.h"

namespace {

// One count serves both sides. The tests fill this by field name, and C++ wants those names in
// declaration order, so moving a field breaks the calls.
struct Settings {
    bool Union = false;
    int Branch = 1;
    bool Winter = false;
    int Artillery = 0, Tanks = 0, Vehicles = 0, Airplanes = 0;
};

// Objects already marked for destruction are left out. The pointers belong to the world and last
// only as long as it keeps those objects; a name nobody bears gives an empty list.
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
        // The boot scene and one frame come first, so that GameManager::Instance is there to be
        // written to.
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w.Frames(1);
        GameManager& gm = *GameManager::Instance;
        // All of this has to be set before the battle loads, because the field is populated from
        // it as its scene starts.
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
        // A data error is recorded as a failure without stopping the test, so the caller still
        // receives a world, perhaps without the battle in it.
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
    // Branch 1, the infantry, starts at its side's western base; branch 4, the air force, at the
    // northern or southern one.
    const Case cases[] = {{false, 1, "Base NW"}, {true, 1, "Base S.W."}, {false, 4, "Base N."}, {true, 4, "Base S."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Base);
        TestWorld w = Sandbox({.Union = c.Union, .Branch = c.Branch});
        w.Seconds(0.6);
        const Object* base = nullptr;
        // Both sides' bases are searched by display name. The six names differ, so one match at
        // most is expected, and the check for null below stops the test before a missing base is
        // used.
        for (const Object* o : Named(w, "BaseFinland"))
            if (o->GetComponent<StrongpointControl>()->StrongholdName == c.Base) base = o;
        for (const Object* o : Named(w, "BaseSoviet"))
            if (o->GetComponent<StrongpointControl>()->StrongholdName == c.Base) base = o;
        ASSERT_NE(base, nullptr);
        const Vector3 at = PlayerMotor::Instance->GetTransform().Position();
        const Vector3 b = base->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, b.x + 10.f);
        EXPECT_FLOAT_EQ(at.z, b.z + 10.f);
        const Terrain& ground = *w.Find("Terrain").GetComponent<Terrain>();
        // World height is the sampled terrain height less 30: ground sampled at 33.5 is at 3.5.
        // With the base at 1 he should stand at 3.5; over ground at 0.5 he stays at the base's 1.
        EXPECT_FLOAT_EQ(at.y, std::max(b.y, ground.SampleHeight(at) - 30.f)) << "at the base's height, or on a rise above it";
    }
}

// The six bases in their ranges at the ground's height (at least 1 m), sector 6 and their names, in
// their side's lists, each with its field hospital beside it.
void ExpectBasesInPlace(TestWorld& w) {
    const auto& spawner = *w.Find("SandboxUnitSpawner").GetComponent<SandboxUnitSpawner>();
    // The limits are whole metres and both ends count as inside.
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
    const StrongholdManager& holds = *StrongholdManager::Instance;
    // The sizes are asserted before the lists are indexed below. A failed assertion leaves only
    // this function, and the calling test goes on.
    ASSERT_EQ(holds.ConfederateStrongholdsSector6.size(), 3u);
    ASSERT_EQ(holds.UnionStrongholdsSector6.size(), 3u);
    for (int i = 0; i < 6; ++i) {
        const Range& r = ranges[i];
        SCOPED_TRACE(r.Name);
        // The table's order is the order of the lists: rows 0 to 2 index the Finnish list directly
        // and rows 3 to 5 the Soviet one less 3, so row 4, Base S.E., is its entry 1. A change in
        // the order bases are registered must be matched in the table.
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
        // Ground below 31 m counts as 31, which gives the lowest base height of 1 m: 28 gives 1,
        // and 36.5 gives 6.5.
        EXPECT_FLOAT_EQ(p.y, std::max(spawner.GroundHeight(p.x, p.z), 31.f) - 30.f);
        const Vector3 h = w.Find(r.Hospital).GetTransform().Position();
        // The 8 m limit holds on each axis by itself, so a hospital may stand about 11.3 m off on
        // the diagonal.
        EXPECT_LE(std::fabs(h.x - p.x), 8.f);
        EXPECT_LE(std::fabs(h.z - p.z), 8.f);
    }
}

TEST(SandboxSpawn, SixBasesLieInTheirRangesOnTheGroundWithTheirNamesListsAndHospitals) {
    TestWorld w = Sandbox({});
    w.Frames(1);
    const int trees = w.Find("Terrain").GetComponent<Terrain>()->Data().TreeInstanceCount();
    EXPECT_GT(trees, 0);
    // Density 2 leaves the two pine budgets unscaled, and the 1 is the single attempt made for
    // birches with an empty budget.
    EXPECT_LE(trees, 16000 + 6000 + 1) << "one generation of trees at the middle density";
    ExpectBasesInPlace(w);
}

TEST(SandboxSpawn, CountsMakeTheirKindsGunsHaveTwoCrewAndAntiAircraftGunsComeOnlyAgainstFourAircraft) {
    struct Case {
        int Count;
        bool Winter;
    };
    // Counts 3 and 4 lie on either side of the anti-aircraft threshold, and 0 shows that nothing
    // is made unasked.
    for (const Case& c : {Case{0, false}, Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE("count " + std::to_string(c.Count));
        TestWorld w = Sandbox({.Winter = c.Winter, .Artillery = c.Count, .Tanks = c.Count, .Vehicles = c.Count, .Airplanes = c.Count});
        w.Frames(1);
        const bool antiAir = c.Count >= 4;
        EXPECT_EQ(w.Count("Bofors40mmAA"), antiAir ? 1 : 0);
        EXPECT_EQ(w.Count("AAGunM1931"), antiAir ? 1 : 0);
        const int fieldGuns = w.Count("FieldGunLeFH18") + w.Count("Nebelwerfer41") + w.Count("Mortar82mm") + w.Count("HowitzerM1909");
        // Both sides get the same count, and three of these names are side 1's guns while the
        // howitzer is side 2's, hence twice the count.
        EXPECT_EQ(fieldGuns, 2 * c.Count);
        const int guns = fieldGuns + (antiAir ? 2 : 0);
        // At a count of 4 there are 8 field guns and 2 anti-aircraft guns, so 20 crew; at 3 there
        // are 6 guns and 12 crew.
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
                // Half a degree is allowed at each end of 150 to 209 for what is lost in turning a
                // rotation back into angles.
                EXPECT_GE(yaw(o), 149.5f) << name;
                EXPECT_LE(yaw(o), 209.5f) << name;
            }
        // North lies across the wrap from 360 to 0, so the range is two pieces joined by "or": 345
        // and 15 both pass, 180 does not.
        for (const Object* o : Named(w, "HowitzerM1909")) EXPECT_TRUE(yaw(o) <= 29.5f || yaw(o) >= 329.5f) << yaw(o);
        // Side 2's aircraft keep to 0 to 29 degrees. The piece from 359.5 up only catches a yaw of
        // 0 that comes back just below 360.
        for (const char* name : {"TupolevSB2RUS", "SturmovikIL2", "PolikarpovI16"})
            for (const Object* o : Named(w, name)) EXPECT_TRUE(yaw(o) <= 29.5f || yaw(o) >= 359.5f) << name << " " << yaw(o);
        // One anti-tank rifle of each kind is expected at every count, 0 included.
        EXPECT_EQ(w.Count("PzB39"), 1);
        EXPECT_EQ(w.Count("PTRD41"), 1);
    }
}


// --- the battle scene itself ---------------------------------------------------------------------

struct Forces {
    // The cases fill these by position: {3, 2, 1, 0} is three guns, two tanks, one vehicle and no
    // aircraft. Reordering the fields would silently change what each case means.
    int Artillery = 0, Tanks = 0, Vehicles = 0, Airplanes = 0;
};

// Filled by position too, as side, branch, snow, then the Finnish and the Soviet forces.
struct Battle {
    bool Union = false;
    int Branch = 1;
    bool Snow = false;
    Forces Fin, Rus;
};

// The generated battlefield with the game state as the sandbox menu leaves it: sandbox mode, the
// side and branch chosen, the forces and terrain of the menu's steppers (snow is terrain type 1).
// The menu's own play button starts the nation layer; this scene is the one a mission, the Finnish
// resume and the result screen's retry load, so it is loaded here by its name.
TestWorld SandboxBattle(const Battle& b, uint32_t seed) {
    TestWorld w = TestWorld::Empty({.Seed = seed});
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w.Frames(1);
        GameManager& gm = *GameManager::Instance;
        gm.GameMode = 1;
        gm.UnionFaction = b.Union;
        gm.ArmyBranchType = b.Branch;
        // Snow is asked for through the terrain type here, where Sandbox above sets the Winter
        // flag itself.
        gm.SandboxTerrainType = b.Snow ? 1 : 2;
        gm.SandboxTerrainWater = gm.SandboxTerrainHills = gm.SandboxTerrainTrees = 2.f;
        // Unlike in Sandbox, each side has its own counts, so a force that depends on the enemy's
        // numbers can be told from one that depends on its own.
        gm.SandboxArtilleryFin = b.Fin.Artillery;
        gm.SandboxTanksFin = b.Fin.Tanks;
        gm.SandboxVehiclesFin = b.Fin.Vehicles;
        gm.SandboxAirplanesFin = b.Fin.Airplanes;
        gm.SandboxArtilleryRUS = b.Rus.Artillery;
        gm.SandboxTanksRUS = b.Rus.Tanks;
        gm.SandboxVehiclesRUS = b.Rus.Vehicles;
        gm.SandboxAirplanesRUS = b.Rus.Airplanes;
        w->LoadSceneNow("SandboxMain");
    } catch (const DataError& e) {
        ADD_FAILURE() << e.what();
    }
    return w;
}

// A plain sum over the names; a name listed twice would be counted twice.
int CountAll(TestWorld& w, std::initializer_list<const char*> names) {
    int n = 0;
    for (const char* name : names) n += w.Count(name);
    return n;
}

// Each crew soldier of a side in sector 6, within 2 m sideways of one of his side's guns, on the
// side away from the enemy (north of side 1's guns, south of side 2's); two for each gun.
void ExpectCrews(TestWorld& w, const char* crew, std::initializer_list<const char*> gunNames, bool finnish) {
    std::vector<Vector3> guns;
    for (const char* name : gunNames)
        for (const Object* gun : Named(w, name)) guns.push_back(gun->GetTransform().Position());
    const std::vector<const Object*> men = Named(w, crew);
    // With no guns this asks for no men, and the loop below then has nothing to check.
    EXPECT_EQ(men.size(), 2 * guns.size()) << crew;
    for (const Object* man : men) {
        EXPECT_EQ(man->GetComponent<SoldierMotor>()->Sector, 6);
        const Vector3 m = man->GetTransform().Position();
        bool beside = false;
        for (const Vector3& g : guns) {
            const float dz = m.z - g.z;
            // One fitting gun is enough. A Finnish gun at z 120 accepts a man from 121 to 123,
            // north of it; a Soviet gun at z -120 accepts one from -124 to -120, south of it.
            beside |= std::fabs(m.x - g.x) <= 2.f && (finnish ? dz >= 1.f && dz <= 3.f : dz >= -4.f && dz <= 0.f);
        }
        EXPECT_TRUE(beside) << crew << " at " << m.x << ", " << m.z;
    }
}

TEST(SandboxBattle, ThePlayerStartsOnTheGroundBesideHisBaseAmongTheForcesTheMenuChoseAndWalksOnIt) {
    struct Case {
        const char* Name;
        Battle Game;
        const char* Base;
    };
    const Case cases[] = {
        {"Finnish infantry, Soviet air force of four", {false, 1, false, {3, 2, 1, 0}, {0, 0, 0, 4}}, "Base NW"},
        {"Soviet infantry, Finnish forces only", {true, 1, false, {2, 3, 2, 5}, {0, 0, 0, 0}}, "Base S.W."},
        {"Finnish air force, nothing on either side", {false, 4, false, {}, {}}, "Base N."},
        {"Soviet air force in the snow", {true, 4, true, {1, 1, 1, 1}, {2, 3, 1, 3}}, "Base S."},
    };
    // Each case gets its own seed, 11 to 14, so the battlefields differ from case to case yet
    // repeat from run to run.
    uint32_t seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Battle& b = c.Game;
        TestWorld w = SandboxBattle(b, seed++);
        w.Frames(1);
        // ExpectBasesInPlace looks for the bases in the sector 6 lists, so the war has to be
        // running in that same sector.
        EXPECT_EQ(WarManager::Instance->ActiveSector, 6) << "the battle is fought as sector 6";
        ExpectBasesInPlace(w);

        const char* finGuns[] = {"Mortar82mm", "Nebelwerfer41", "FieldGunLeFH18", "Pak40AT"};
        const char* rusGuns[] = {"HeavyHowitzer203mm", "M1909_122mmHowitzerRUS"};
        EXPECT_EQ(CountAll(w, {finGuns[0], finGuns[1], finGuns[2], finGuns[3]}), b.Fin.Artillery);
        EXPECT_EQ(CountAll(w, {rusGuns[0], rusGuns[1]}), b.Rus.Artillery);
        EXPECT_EQ(CountAll(w, {"PanzerIVT1", "PanzerIII", "StuG3F", "FlakPanzerIV", "Tiger"}), b.Fin.Tanks);
        const int sovietTanks = CountAll(w, {"T34", "SU76", "BM10", "KV1", "KV2", "T26RUS"});
        EXPECT_LE(sovietTanks, b.Rus.Tanks) << "a Soviet tank pass may make nothing";
        if (b.Rus.Tanks == 0) { EXPECT_EQ(sovietTanks, 0); }
        EXPECT_EQ(CountAll(w, {"SdKfz251C", "TruckFIN"}), b.Fin.Vehicles);
        EXPECT_EQ(CountAll(w, {"BM13RocketArtillery", "TruckRUS"}), b.Rus.Vehicles);
        EXPECT_EQ(CountAll(w, {"FokkerXXI", "TupolevSB2FIN"}), b.Fin.Airplanes);
        EXPECT_EQ(CountAll(w, {"TupolevSB2RUS", "SturmovikIL2", "PolikarpovI16"}), b.Rus.Airplanes);
        // Each side's anti-aircraft gun comes only against four or more enemy aircraft.
        EXPECT_EQ(w.Count("Bofors40mmAA"), b.Rus.Airplanes >= 4 ? 1 : 0);
        EXPECT_EQ(w.Count("M1931_76mmAA"), b.Fin.Airplanes >= 4 ? 1 : 0);
        // The anti-aircraft gun is listed with the others because it has a crew as well: in the
        // first case three guns and the Bofors make eight men.
        ExpectCrews(w, "ArtillerySoldierFIN", {finGuns[0], finGuns[1], finGuns[2], finGuns[3], "Bofors40mmAA"}, true);
        ExpectCrews(w, "ArtillerySoldierRUS", {rusGuns[0], rusGuns[1], "M1931_76mmAA"}, false);
        EXPECT_EQ(w.Count("Sled"), b.Snow ? 1 : 0);
        EXPECT_EQ(CountAll(w, {"Reindeer", "ReindeerTransport"}) > 0, b.Snow);

        // Half a second in he is taken to his base, 10 m east and 10 m north of it, and stays on the
        // ground there.
        w.Seconds(0.45);
        const Object* base = nullptr;
        for (const char* name : {"BaseFinland", "BaseSoviet"})
            for (const Object* o : Named(w, name))
                if (o->GetComponent<StrongpointControl>()->StrongholdName == c.Base) base = o;
        ASSERT_NE(base, nullptr);
        const Vector3 b0 = base->GetTransform().Position();
        // This is a reference, so each later call of Position() gives where he is at that moment,
        // while b0, at and to are copies that stay put.
        const Transform& body = PlayerMotor::Instance->GetTransform();
        // The two distances are added so that being off along either axis is enough. Without this
        // check, a player placed at his base from the first frame would pass too.
        EXPECT_GT(std::fabs(body.Position().x - (b0.x + 10.f)) + std::fabs(body.Position().z - (b0.z + 10.f)), 1.f)
            << "not yet at his base";
        w.Seconds(0.1);
        EXPECT_NEAR(body.Position().x, b0.x + 10.f, 0.1f);
        EXPECT_NEAR(body.Position().z, b0.z + 10.f, 0.1f);
        // Two seconds give him time to settle, and for any fall or slide to show in the checks
        // that follow.
        w.Seconds(2);
        const Terrain& ground = *w.Find("Terrain").GetComponent<Terrain>();
        const Vector3 at = body.Position();
        // The 30 m come off again to turn the sampled terrain height into a world height that can
        // be compared with his.
        const float groundY = ground.SampleHeight(at) - 30.f;
        EXPECT_NEAR(at.x, b0.x + 10.f, 1.f);
        EXPECT_NEAR(at.z, b0.z + 10.f, 1.f);
        EXPECT_GE(at.y, groundY - 0.05f) << "his feet are not under the ground";
        EXPECT_LE(at.y, groundY + 0.5f) << "he stands on it";

        // And he walks on it, the left stick pushed ahead for two seconds.
        w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 200.f}, 2.0);
        const Vector3 to = body.Position();
        // Only level distance counts, so dropping or climbing on the spot is not taken for
        // walking.
        const float walked = std::hypot(to.x - at.x, to.z - at.z);
        EXPECT_GT(walked, 3.f);
        // The ground is sampled again where he ends up, since its height there may differ from
        // that at his starting point.
        EXPECT_NEAR(to.y, ground.SampleHeight(to) - 30.f, 0.5f) << "over the ground as it rises and falls";
    }
}

} // namespace
