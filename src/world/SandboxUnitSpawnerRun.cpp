/*
 * Draws random spots and templates and creates a battlefield's bases, buildings, forces and crews,
 * writing the results back into the spawner's fields. Start fixes the order: bases first, since
 * later steps read their positions, then the countryside, then the forces in the numbers held by
 * GameManager. Nearly all placing goes through three helpers: PlaceAtPoint for open country,
 * PlaceNearBase and PlaceBeside for the surroundings of a base. Heights from GroundHeight have 30
 * subtracted before they are used as world heights. Missing managers or templates make a step
 * create less, without stopping the sequence.
 */
#include "world/SandboxUnitSpawnerRun.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "air/AirplaneManager.h"
#include "camp/BuildManager.h"
#include "camp/HospitalManager.h"
#include "frame/GameManager.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "squad/SoldierManager.h"

namespace {

// A whole number from a up to but not including b, in either order of the bounds.
int Int(int a, int b) {
    // Falling bounds count downwards from a: Int(-100, -250) gives -100 to -249.
    if (a <= b) return Random::Range(a, b);
    return a - Random::Range(0, a - b);
}

float U() { return Random::Value(); }

// Whole degrees from 0 to 358.
float RandomYaw() { return static_cast<float>(Int(0, 359)); }

Quaternion Yaw(float degrees) { return Math::Euler(Vector3(0.f, degrees, 0.f)); }

int Cell(float metres) {
    // Maps -1000 m to sample 0, 0 m to 512 and +1000 m to 1024, taking the nearest sample: 1024
    // steps over 2000 m are 0.512 a metre.
    const double cell = std::nearbyint((static_cast<double>(metres) + 1000.0) * 0.512);
    // A NaN or huge coordinate fails the comparison and becomes sample 0, since converting it to
    // int would be undefined.
    return static_cast<int>(std::fabs(cell) < 1.0e9 ? cell : 0.0);
}

Object* Create(const TemplateRef& prefab, const Vector3& at, const Quaternion& rotation) {
    if (!prefab) return nullptr;   // a template the scene leaves out makes nothing
    return Instantiate(prefab, at, rotation);
}

// The static stand-by keeps the returned reference valid without a BuildManager, so choosers may
// return the address of a member without a check of their own.
BuildManager& Templates() {
    static BuildManager none;
    return BuildManager::Instance ? *BuildManager::Instance : none;
}

} // namespace


float SandboxSpawnerRun::GroundHeight(float x, float z) const {
    const Terrain* terrain = F.TerrainMain.Get();
    // With no terrain the callers get -30 after their subtraction: PlaceAtPoint then makes
    // nothing, while bases and the things around them stand at 1 m.
    if (!terrain) return 0.f;
    return terrain->Data().GetHeight(Cell(x), Cell(z));
}

// Numbers 1 to 3 are Finnish and 4 to 6 Soviet, as in the rows of SpawnBases. The number is not
// checked, so it must lie in 1 to 6.
ObjectRef& SandboxSpawnerRun::BaseRef(int number) const {
    ObjectRef* bases[] = {&F.BaseFin1, &F.BaseFin2, &F.BaseFin3, &F.BaseRUS, &F.BaseRUS2, &F.BaseRUS3};
    return *bases[number - 1];
}

Object* SandboxSpawnerRun::Base(int number) const { return BaseRef(number).Get(); }

void SandboxSpawnerRun::Start(Component& spawner) {
    const bool single = Layout == SandboxLayout::Single;
    // Must come first: the steps around a base, and the player's move, look the bases up by
    // number.
    SpawnBases();
    SpawnHouses();
    if (single) {
        // These three scatter around SpawnPos as the scene set it. They have to run before the
        // tents, because PlaceNearBase overwrites SpawnPos with a base's position.
        SpawnOilWells();
        SpawnChurches();
        SpawnWarehouses();
    }
    SpawnTentsFIN();
    SpawnTentsRUS();
    SpawnFieldkitchenFIN();
    SpawnArtilleryFIN();
    SpawnArtilleryRUS();
    SpawnTanksFIN();
    SpawnTanksRUS();
    SpawnVehiclesFIN();
    SpawnVehiclesRUS();
    SpawnAirplanesFIN();
    SpawnAirplanesRUS();
    // The plainer countryside has its herds and sled in every season.
    if (!single || (GameManager::Instance && GameManager::Instance->Winter)) {
        SpawnReindeer();
        SpawnSled();
    }
    // Invoked by name on the component, not on this run, which is a temporary and gone when the
    // delay ends.
    spawner.Invoke("MovePlayer", 0.5f);
    SpawnBofors40mmAAFIN();
    Spawn76mmM1931AARUS();
    if (!single) return;
    SpawnATRifleAxis();
    SpawnATRifleRUS();
    SpawnPanzerschreckSupply();
}

void SandboxSpawnerRun::SpawnBases() {
    struct BaseRow {
        bool Finnish;
        int X0, X1, Z0, Z1;
        int Number;
        const char* Name;
        int Hospital;                          // the item of the side's field-hospital list it gets
    };
    // Finnish bases lie at positive z, Soviet ones at negative z. The Soviet z bounds run outwards
    // from the middle, which Int accepts.
    static const BaseRow rows[] = {
        {true, -300, -30, 100, 250, 1, "Base NW", 0},
        {true, 30, 300, 100, 250, 2, "Base N.E.", 1},
        {true, -100, 100, 280, 350, 3, "Base N.", 2},
        {false, -300, -30, -100, -250, 4, "Base S.W.", 0},
        {false, 30, 300, -100, -250, 5, "Base S.E.", 1},
        {false, -100, 100, -280, -350, 6, "Base S.", 2},
    };
    StrongholdManager* holds = StrongholdManager::Instance;
    HospitalManager* hospitals = HospitalManager::Instance;
    for (const BaseRow& row : rows) {
        const float x = static_cast<float>(Int(row.X0, row.X1));
        const float z = static_cast<float>(Int(row.Z0, row.Z1));
        // A base stands at least 1 m up: a ground height of 45 gives 15, one of 20 gives 1.
        const float y = std::max(GroundHeight(x, z), 31.f) - 30.f;
        Object* base = Create(row.Finnish ? F.StrongholdFinlandPrefab : F.StrongholdSovietPrefab, Vector3(x, y, z),
                              Quaternion(1.f, 0.f, 0.f, 0.f));
        // Stored even when null, so a failed creation does not leave an older base under this
        // number.
        BaseRef(row.Number) = base;
        if (!base) continue;
        if (StrongpointControl* point = base->GetComponent<StrongpointControl>()) {
            point->SectorNr = 6;
            point->StrongholdName = row.Name;
        }
        // The Confederate lists take the Finnish side and the Union lists the Soviet one, here and
        // for the hospitals below.
        if (holds) (row.Finnish ? holds->ConfederateStrongholdsSector6 : holds->UnionStrongholdsSector6).push_back(base);
        if (!hospitals) continue;
        auto& list = row.Finnish ? hospitals->ConfederateFieldHospitals6 : hospitals->UnionFieldHospitals6;
        // The tiled layout moves only the first hospital of each side, to its first base.
        if (Layout == SandboxLayout::Tiled && row.Hospital > 0) continue;
        // A side with fewer hospitals in its list leaves its later bases without one.
        if (row.Hospital >= static_cast<int>(list.size())) continue;
        // The hospital already exists and is only moved, to within 8 m of the base on each axis
        // and at the base's height.
        if (Object* hospital = list[static_cast<std::size_t>(row.Hospital)].Get()) {
            const float dx = static_cast<float>(Int(-8, 8));
            const float dz = static_cast<float>(Int(-8, 8));
            hospital->GetTransform().SetPosition(base->GetTransform().Position() + Vector3(dx, 0.f, dz));
        }
    }
}

void SandboxSpawnerRun::MovePlayer() {
    const GameManager* game = GameManager::Instance;
    PlayerMotor* player = PlayerMotor::Instance;
    if (!game || !player) return;
    // Branch 4 starts at the third base of his side, 3 or 6, the ones the aircraft are placed
    // around; other branches start at the first.
    const bool air = game->ArmyBranchType == 4;
    Object* base = game->UnionFaction ? (air ? F.BaseRUS3.Get() : F.BaseRUS.Get()) : (air ? F.BaseFin3.Get() : F.BaseFin1.Get());
    if (!base) return;
    const float dx = static_cast<float>(Int(10, 10)), dz = static_cast<float>(Int(10, 10));
    Vector3 at = base->GetTransform().Position() + Vector3(dx, 0.f, dz);
    // The base stands at the height of its own spot; where the ground rises towards his, a man set
    // at the base's height would stand inside the hill.
    if (const Terrain* terrain = F.TerrainMain.Get()) at.y = std::max(at.y, terrain->Origin().y + terrain->SampleHeight(at));
    player->GetTransform().SetPosition(at);
}

// --- buildings of the countryside -----------------------------------------------------------

Object* SandboxSpawnerRun::PlaceAtPoint(const Vector3& point, float threshold, int rule, float lower) {
    const float d = GroundHeight(point.x, point.z) - 30.f;
    // Written as a negated comparison so that a NaN height is refused too.
    if (!(d > threshold)) return nullptr;
    const BuildManager& b = Templates();
    const TemplateRef* prefab = nullptr;
    switch (rule) {
    // The second draw splits the other half, giving 50% House, 30% RussianVillageHouse and 20%
    // RussianVillageHouseAlt.
    case 0: prefab = U() > 0.5f ? &b.House : (U() > 0.4f ? &b.RussianVillageHouse : &b.RussianVillageHouseAlt); break;
    case 1: prefab = &b.OilWell; break;
    case 2: prefab = U() > 0.5f ? &b.ChurchWoodSmall : &b.ChapelSmall; break;
    case 3: prefab = U() > 0.5f ? &b.WarehouseWalls : &b.WarehouseWallsWorkshop; break;
    case 4: prefab = U() > 0.6f ? &b.Reindeer : &b.ReindeerTransport; break;
    case 6: prefab = &b.PlankHouseSummer; break;
    default: prefab = &b.Reindeer; break;
    }
    // The last parameter sinks the object: ground height 33 gives d = 3, and a lower of 0.25 puts
    // it at 2.75.
    return Create(*prefab, Vector3(point.x, d - lower, point.z), Yaw(RandomYaw()));
}

void SandboxSpawnerRun::SpawnHouses() {
    if (Layout == SandboxLayout::Tiled) {
        // Plank houses only, without outbuildings, where the ground stands more than 2 m high.
        for (int n = Int(20, 40); n > 0; --n) {
            const float x = static_cast<float>(Int(-600, 600)), z = static_cast<float>(Int(-600, 600));
            if (Object* house = PlaceAtPoint(Vector3(x, 0.f, z), 2.f, 6, 0.f)) F.House = house;
        }
        return;
    }
    const BuildManager& b = Templates();
    // 19 to 36 attempts, not houses: a point on low ground is lost and not drawn again.
    for (int n = Int(19, 37); n > 0; --n) {
        const float x = static_cast<float>(Int(-600, 600)), z = static_cast<float>(Int(-600, 600));
        Object* house = PlaceAtPoint(Vector3(x, 0.f, z), 1.5f, 0, 0.f);
        if (!house) continue;
        F.House = house;
        // The outbuildings take the house's rotation, so that the farm lines up.
        const Quaternion turn = house->GetTransform().Rotation();
        const float bx = x + static_cast<float>(Int(12, 18));
        // 12 to 17 m along x from the house, at the ground height of its own spot.
        F.Structure = Create(U() > 0.5f ? b.BarnOpen : b.BarnOpenLow, Vector3(bx, GroundHeight(bx, z) - 30.f, z), turn);
        // Offset at least 12 m in z, which keeps the well or windmill apart from both the house
        // and the barn on the house's z.
        const float wx = x + static_cast<float>(Int(0, 18)), wz = z + static_cast<float>(Int(12, 24));
        F.Structure = Create(U() > 0.5f ? b.WaterWell : b.WindmillRussian, Vector3(wx, GroundHeight(wx, wz) - 30.f, wz), turn);
    }
}

void SandboxSpawnerRun::SpawnOilWells() {
    // 0 to 2 attempts, so a battlefield may have no oil well at all.
    for (int n = Int(0, 3); n > 0; --n) {
        const float x = static_cast<float>(Int(-500, 500)), z = static_cast<float>(Int(-500, 500));
        if (Object* o = PlaceAtPoint(F.SpawnPos + Vector3(x, 0.f, z), 1.f, 1, 0.f)) F.Structure = o;
    }
}

void SandboxSpawnerRun::SpawnChurches() {
    for (int n = Int(10, 16); n > 0; --n) {
        const float x = static_cast<float>(Int(-500, 500)), z = static_cast<float>(Int(-500, 500));
        if (Object* o = PlaceAtPoint(F.SpawnPos + Vector3(x, 0.f, z), 2.f, 2, 0.f)) F.Structure = o;
    }
}

void SandboxSpawnerRun::SpawnWarehouses() {
    // 2 or 3 attempts, each building sunk 0.25 m into the ground.
    for (int n = Int(2, 4); n > 0; --n) {
        const float x = static_cast<float>(Int(-500, 500)), z = static_cast<float>(Int(-500, 500));
        if (Object* o = PlaceAtPoint(F.SpawnPos + Vector3(x, 0.f, z), 2.f, 3, 0.25f)) F.Structure = o;
    }
}

// --- around the bases -------------------------------------------------------------------------

Object* SandboxSpawnerRun::PlaceNearBase(int base, int x0, int x1, int z0, int z1, const Chooser& choose, int yaw0,
                                          int yaw1) {
    // If the base is missing, SpawnPos keeps its earlier value and the object lands around that
    // place instead.
    if (Object* b = Base(base)) F.SpawnPos = b->GetTransform().Position();
    const float dx = static_cast<float>(Int(x0, x1)), dz = static_cast<float>(Int(z0, z1));
    // Chosen after the offset and before the yaw. Moving this call would change the order of the
    // random draws.
    const TemplateRef* prefab = choose();
    if (!prefab) return nullptr;   // a pass that makes nothing
    const Vector3 at = F.SpawnPos + Vector3(dx, 0.f, dz);
    Object* made = Create(*prefab, at, Yaw(static_cast<float>(Int(yaw0, yaw1))));
    if (!made) return nullptr;
    F.Structure = made;
    // Created at the base's height, then set to its own ground: a ground height of 36 gives 6, one
    // of 28 gives the minimum of 1.
    made->GetTransform().SetPosition(Vector3(at.x, std::max(GroundHeight(at.x, at.z) - 30.f, 1.f), at.z));
    return made;
}

// Puts two men at the gun's own height, each marked for sector 6 like the bases. Without a
// SoldierManager the gun stays unmanned.
void SandboxSpawnerRun::SpawnCrew(const Object& gun, bool finnish) {
    const SoldierManager* soldiers = SoldierManager::Instance;
    if (!soldiers) return;
    const TemplateRef& artillerist = finnish ? soldiers->ArtilleristFinnishPrefab : soldiers->ArtilleristSovietPrefab;
    const Vector3 at = gun.GetTransform().Position();
    for (int i = 0; i < 2; ++i) {
        const float dx = static_cast<float>(Int(-2, 2));
        // Finnish crews stand 1 to 3 m towards positive z, Soviet ones 0 to 4 m towards negative
        // z: each on the side away from the opposing bases.
        const float dz = static_cast<float>(finnish ? Int(1, 4) : Int(-4, 1));
        Object* man = Create(artillerist, at + Vector3(dx, 0.f, dz), Quaternion(1.f, 0.f, 0.f, 0.f));
        if (!man) continue;
        F.Soldier = man;
        if (SoldierMotor* body = man->GetComponent<SoldierMotor>()) body->Sector = 6;
    }
}

namespace {

// Null without an AirplaneManager, which PlaceNearBase takes as a pass that makes nothing.
const TemplateRef* Aircraft(TemplateRef AirplaneManager::*field) {
    return AirplaneManager::Instance ? &(AirplaneManager::Instance->*field) : nullptr;
}

// Zero without a GameManager, so the loops over the menu's numbers do not run and no anti-aircraft
// gun is placed.
int Count(int GameManager::*field) { return GameManager::Instance ? GameManager::Instance->*field : 0; }

} // namespace

void SandboxSpawnerRun::SpawnTentsFIN() {
    for (int n = Int(2, 4); n > 0; --n) {
        // About 60% of the tents go to base 1, the rest to base 2.
        const int base = U() > 0.4f ? 1 : 2;
        PlaceNearBase(base, -25, 25, -25, 25, [] { return &Templates().Camp; });
    }
}

void SandboxSpawnerRun::SpawnTentsRUS() {
    for (int n = Int(2, 4); n > 0; --n) {
        const int base = U() > 0.4f ? 4 : 5;
        PlaceNearBase(base, -25, 25, -25, 25, [] { return &Templates().CampRUS; });
    }
}

void SandboxSpawnerRun::SpawnFieldkitchenFIN() {
    for (int base : {1, 2}) PlaceBeside(base, Templates().FieldKitchen);
}

void SandboxSpawnerRun::SpawnArtilleryFIN() {
    for (int i = Count(&GameManager::SandboxArtilleryFin); i > 0; --i) {
        // Half of the guns go to base 3 and a quarter each to bases 1 and 2.
        const int base = U() > 0.5f ? 3 : (U() > 0.5f ? 1 : 2);
        Object* gun = PlaceNearBase(base, -40, 40, -60, 40, [this] {
            const BuildManager& b = Templates();
            if (Layout == SandboxLayout::Tiled) {
                if (U() <= 0.2f) return &b.Mortar;
                return U() > 0.3f ? &b.M1902_76mmHowitzerFIN : &b.Nebelwerfer41;
            }
            // Each test draws anew, so its share is of what the earlier ones left: 10% Mortar, 27%
            // Nebelwerfer41, about 22% LeFH18 and 41% Pak40AT.
            if (U() <= 0.1f) return &b.Mortar;
            if (U() <= 0.3f) return &b.Nebelwerfer41;
            return U() > 0.65f ? &b.LeFH18 : &b.Pak40AT;
        }, 150, 210);
        if (gun) SpawnCrew(*gun, true);
    }
}

void SandboxSpawnerRun::SpawnArtilleryRUS() {
    for (int i = Count(&GameManager::SandboxArtilleryRUS); i > 0; --i) {
        const int base = U() > 0.5f ? 6 : (U() > 0.5f ? 4 : 5);
        Object* gun = PlaceNearBase(base, -40, 40, -40, 60, [] {
            const BuildManager& b = Templates();
            // An even choice in both layouts.
            return U() > 0.5f ? &b.HeavyHowitzer203mm : &b.M1909_122mmHowitzerRUS;
        }, -30, 30);
        if (gun) SpawnCrew(*gun, false);
    }
}

void SandboxSpawnerRun::SpawnTanksFIN() {
    for (int i = Count(&GameManager::SandboxTanksFin); i > 0; --i) {
        const int base = U() > 0.5f ? 1 : 2;
        PlaceNearBase(base, -80, 80, -120, 40, [this] {
            const BuildManager& b = Templates();
            if (Layout == SandboxLayout::Tiled) {
                // The tiled mix comes to 60% PanzerIVT1, 30% StuG3F and 10% Tiger.
                if (U() > 0.4f) return &b.PanzerIVT1;
                return U() > 0.25f ? &b.StuG3F : &b.Tiger;
            }
            // Two draws are shared by the tests below: 30% PanzerIVT1, 20% PanzerIII, 21% StuG3F,
            // 9% FlakPanzerIV and 20% Tiger.
            const float u1 = U(), u2 = U();
            if (u1 > 0.5f) return u2 > 0.4f ? &b.PanzerIVT1 : &b.PanzerIII;
            if (u2 > 0.4f) return U() > 0.3f ? &b.StuG3F : &b.FlakPanzerIV;
            return &b.Tiger;
        });
    }
}

void SandboxSpawnerRun::SpawnTanksRUS() {
    for (int i = Count(&GameManager::SandboxTanksRUS); i > 0; --i) {
        const int base = U() > 0.5f ? 4 : 5;
        // The return type is spelled out because one path returns nullptr, from which the lambda
        // could not deduce it.
        PlaceNearBase(base, -80, 80, -40, 120, [this]() -> const TemplateRef* {
            const BuildManager& b = Templates();
            if (Layout == SandboxLayout::Tiled) {
                // Every pass makes a vehicle.
                const float u1 = U(), u2 = U();
                // Works out at 10% each of T28RUS and OT130FlameTank, 24% BM10, 42% T34 and 14%
                // T26RUS.
                if (u1 <= 0.2f) return u2 > 0.5f ? &b.T28RUS : &b.OT130FlameTank;
                if (u2 <= 0.3f) return &b.BM10;
                return U() > 0.25f ? &b.T34 : &b.T26RUS;
            }
            // Rolls 1 to 100. T34 has two bands, 1 to 24 and 60 to 69, so 34% in all; 85 to 100
            // makes nothing, so about 16% of the menu's number never appears.
            const int roll = Int(1, 101);
            if (roll < 25) return &b.T34;
            if (roll < 40) return &b.SU76;
            if (roll < 50) return &b.BM10;
            if (roll < 60) return &b.KV1;
            if (roll < 70) return &b.T34;
            if (roll < 80) return &b.KV2;
            if (roll < 85) return &b.T26RUS;
            return nullptr;
        });
    }
}

void SandboxSpawnerRun::SpawnVehiclesFIN() {
    for (int i = Count(&GameManager::SandboxVehiclesFin); i > 0; --i) {
        // 40% go to base 1 and 30% each to bases 2 and 3.
        const int base = U() > 0.6f ? 1 : (U() > 0.5f ? 2 : 3);
        PlaceNearBase(base, -80, 80, -120, 40, [] { return U() > 0.4f ? &Templates().SdKfz251C : &Templates().TruckFIN; });
    }
}

void SandboxSpawnerRun::SpawnVehiclesRUS() {
    for (int i = Count(&GameManager::SandboxVehiclesRUS); i > 0; --i) {
        const int base = U() > 0.6f ? 4 : (U() > 0.5f ? 5 : 6);
        PlaceNearBase(base, -80, 80, -40, 120,
                      [] { return U() > 0.4f ? &Templates().BM13RocketArtillery : &Templates().TruckRUS; });
    }
}

void SandboxSpawnerRun::SpawnAirplanesFIN() {
    for (int i = Count(&GameManager::SandboxAirplanesFin); i > 0; --i)
        PlaceNearBase(3, -80, 80, -40, 120, [] {
            // One pass in ten asks AirplaneManager, the others BuildManager.
            return U() > 0.1f ? &Templates().FokkerXXI : Aircraft(&AirplaneManager::TupolevSB2FIN);
        }, 150, 210);
}

void SandboxSpawnerRun::SpawnAirplanesRUS() {
    for (int i = Count(&GameManager::SandboxAirplanesRUS); i > 0; --i)
        PlaceNearBase(6, -80, 80, -120, 40, [this] {
            if (Layout == SandboxLayout::Tiled) return U() > 0.3f ? &Templates().I16 : Aircraft(&AirplaneManager::TupolevSB2RUS);
            // The second draw divides the remaining 70%: 30% TupolevSB2RUS, 42% SturmovikIL2 and
            // 28% I16.
            if (U() <= 0.3f) return Aircraft(&AirplaneManager::TupolevSB2RUS);
            return U() > 0.4f ? Aircraft(&AirplaneManager::SturmovikIL2) : &Templates().I16;
        }, 0, 30);
}

void SandboxSpawnerRun::SpawnBofors40mmAAFIN() {
    // Depends on the other side's aircraft: the menu's number is tested, not how many were
    // created.
    if (Count(&GameManager::SandboxAirplanesRUS) < 4) return;
    if (Object* gun = PlaceNearBase(3, -15, 15, -15, 15, [] { return &Templates().Bofors40mmAA; }, 150, 210))
        SpawnCrew(*gun, true);
}

void SandboxSpawnerRun::Spawn76mmM1931AARUS() {
    if (Count(&GameManager::SandboxAirplanesFin) < 4) return;
    if (Object* gun = PlaceNearBase(6, -15, 15, -15, 15, [] { return &Templates().M1931_76mmAA; }, 150, 210))
        SpawnCrew(*gun, false);
}

void SandboxSpawnerRun::SpawnReindeer() {
    // The northern herd, 3 to 11 attempts, mixes 40% Reindeer with 60% ReindeerTransport; the
    // southern one below uses rule 5, plain Reindeer only.
    for (int n = Int(3, 12); n > 0; --n) {
        const float x = static_cast<float>(Int(-200, 200)), z = static_cast<float>(Int(150, 400));
        if (Object* o = PlaceAtPoint(Vector3(x, 0.f, z), 2.f, 4, 0.f)) F.Reindeer = o;
    }
    for (int n = Int(3, 6); n > 0; --n) {
        const float x = static_cast<float>(Int(-200, 200)), z = static_cast<float>(Int(-150, -400));
        if (Object* o = PlaceAtPoint(Vector3(x, 0.f, z), 2.f, 5, 0.f)) F.Reindeer = o;
    }
}

void SandboxSpawnerRun::SpawnSled() { PlaceBeside(3, Templates().Sled); }

void SandboxSpawnerRun::PlaceBeside(int base, const TemplateRef& prefab) {
    // Read from the base directly: SpawnPos is left as it is.
    Object* b = Base(base);
    // A missing base means the world's origin here, unlike PlaceNearBase, which falls back on
    // SpawnPos.
    const Vector3 from = b ? b->GetTransform().Position() : Vector3(0.f);
    const float dx = static_cast<float>(Int(-20, 20)), dz = static_cast<float>(Int(-20, 20));
    const Vector3 at = from + Vector3(dx, 0.f, dz);
    Object* made = Create(prefab, at, Yaw(RandomYaw()));
    if (!made) return;
    F.Structure = made;
    made->GetTransform().SetPosition(Vector3(at.x, std::max(GroundHeight(at.x, at.z) - 30.f, 1.f), at.z));
}

Object* SandboxSpawnerRun::PlaceFixed(int base, float dx, float dz, const TemplateRef& prefab) {
    Object* b = Base(base);
    const Vector3 from = b ? b->GetTransform().Position() : Vector3(0.f);
    // Sets SpawnPos to the object's own spot, not the base's, and without the 1 m minimum of the
    // other helpers.
    F.SpawnPos = Vector3(from.x + dx, GroundHeight(from.x + dx, from.z + dz) - 30.f, from.z + dz);
    Object* made = Create(prefab, F.SpawnPos, Yaw(RandomYaw()));
    if (made) F.Structure = made;
    return made;
}

void SandboxSpawnerRun::SpawnATRifleAxis() { PlaceFixed(1, 4.f, 4.f, Templates().PzB39); }

void SandboxSpawnerRun::SpawnATRifleRUS() { PlaceFixed(4, 4.f, 4.f, Templates().PTRD41); }

// Mirrors the PzB39 in x, so the two stand 8 m apart at base 1.
void SandboxSpawnerRun::SpawnPanzerschreckSupply() { PlaceFixed(1, -4.f, 4.f, Templates().PanzerschreckSupply); }
