/*
 * Shared steps of the bases, with no state of their own: callers pass in their counts, lists and
 * flags by reference and find them changed. One group picks a neighbour's member by faction code
 * and gives null for a code without one. The rest finds regions and the player, switches and
 * places soldiers, chooses spots for vehicles and sets a base on the terrain.
 */
#include "government/GarrisonHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "front/StrongpointControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/NeighbourManagers.h"

namespace garrison {

namespace {

// The return type is taken from TunisiaManager for all six, so the picked member must have a
// matching type in each manager. The expression is not evaluated there, so a null Instance does no
// harm.
template <typename Pick> auto OfNeighbour(int faction, Pick pick) -> decltype(pick(*TunisiaManager::Instance)) {
    switch (faction) {
    case 3: return TunisiaManager::Instance ? pick(*TunisiaManager::Instance) : nullptr;
    case 4: return AlgeriaManager::Instance ? pick(*AlgeriaManager::Instance) : nullptr;
    case 5: return NigerManager::Instance ? pick(*NigerManager::Instance) : nullptr;
    case 6: return ChadManager::Instance ? pick(*ChadManager::Instance) : nullptr;
    case 7: return SudanManager::Instance ? pick(*SudanManager::Instance) : nullptr;
    case 8: return EgyptManager::Instance ? pick(*EgyptManager::Instance) : nullptr;
    default: return nullptr;
    }
}

// Separate from OfNeighbour because pick is compiled for each manager in the switch: asking for an
// air force member there would need it in all six.
template <typename Pick> auto OfAirForce(int faction, Pick pick) -> decltype(pick(*TunisiaManager::Instance)) {
    switch (faction) {
    case 3: return TunisiaManager::Instance ? pick(*TunisiaManager::Instance) : nullptr;
    case 4: return AlgeriaManager::Instance ? pick(*AlgeriaManager::Instance) : nullptr;
    case 8: return EgyptManager::Instance ? pick(*EgyptManager::Instance) : nullptr;
    default: return nullptr;
    }
}

} // namespace

std::vector<Ref<ArmyTankBarracksControl>>* NeighbourTankBarracks(int faction) {
    return OfNeighbour(faction, [](auto& m) { return &m.TankBarracks; });
}

std::vector<Ref<TankControl>>* NeighbourTanksDeployed(int faction) {
    return OfNeighbour(faction, [](auto& m) { return &m.TanksDeployed; });
}

std::vector<Ref<ArmyArtilleryBarracksControl>>* NeighbourArtilleryBarracks(int faction) {
    return OfNeighbour(faction, [](auto& m) { return &m.ArtilleryBarracks; });
}

std::vector<Ref<ArmyAirforceBarracksControl>>* NeighbourAirforceBarracks(int faction) {
    return OfAirForce(faction, [](auto& m) { return &m.AirforceBarracks; });
}

int* NeighbourAircraftsSimulated(int faction) {
    return OfAirForce(faction, [](auto& m) { return &m.AircraftsSimulated; });
}

const TemplateRef* NeighbourMIG23(int faction) {
    // An unset template also gives null, so callers have one test for both cases.
    return OfAirForce(faction, [](auto& m) -> const TemplateRef* { return m.MIG23 ? &m.MIG23 : nullptr; });
}

int RegionOf(const Vector3& position) {
    // z is tested first, so x 3000 with z -6000 is region 1, not 2. A place exactly at x 2000 and
    // z -5000 is region 0.
    if (position.z < -5000.f) return 1;
    if (position.x > 2000.f) return 2;
    return 0;
}

bool PlayerInside(const Vector3& position, float radius) {
    // His body where it stands: the kept position is refreshed only from his first frame on, after
    // the bases' start checks.
    const Vector3 him = PlayerMotor::Instance ? PlayerMotor::Instance->GetTransform().Position() : PlayerMotor::PlayerPos;
    const Vector3 d = position - him;
    // Compares squares, height included; at a radius of 800 the limit is 640000, and a player
    // exactly on it is outside.
    return glm::dot(d, d) < radius * radius;
}

void SwitchStationed(std::vector<ObjectRef>& stationed, bool on) {
    // Runs from the back, so an erase shifts only entries already handled.
    for (std::size_t i = stationed.size(); i-- > 0;) {
        Object* soldier = stationed[i].Get();
        if (!soldier || soldier->DestroyPending()) {
            stationed.erase(stationed.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (soldier->ActiveSelf() != on) soldier->SetActive(on);
    }
}

// False means only that soldiers wait without a capture point; their number is then kept for a
// later call. The group is filled for faction 2 alone, and for others the nation's own count, if
// it has one, drops with each soldier.
bool PlaceSimulatedSoldiers(StrongpointControl* point, int& simulated, int faction, ArmyNaviInf* group) {
    if (simulated <= 0) return true;
    if (!point) return false;
    const NeighbourTally nation = NeighbourTallyOf(faction);
    for (int nr = 0; nr < simulated; ++nr) {
        if (faction == 2) {
            SoldierMotor* body = point->SpawnUnionSoldier(nr);
            if (group && body) group->SoldiersInArmyGroup.emplace_back(body);
        } else {
            point->SpawnForeignSoldier(nr);
            if (nation.SoldiersSimulated) --*nation.SoldiersSimulated;
        }
    }
    simulated = 0;
    return true;
}

Vector3 ForwardPlacement(const Transform& base) {
    // The spread follows the world axes, not the base's. From (100, 0, 100) facing +z, an offset
    // of -6 and 7 gives (94, 0, 131).
    const Vector3 offset(static_cast<float>(Random::RangeInclusive(-6, 5)), 0.f, static_cast<float>(Random::RangeInclusive(-8, 7)));
    return base.Position() + base.Forward() * 24.f + offset;
}

namespace {

constexpr float RimMargin = 12.f;      // inside a field's rim walls, with room for a vehicle's length
constexpr float ClearRadius = 4.f;     // a vehicle's room
constexpr float StepIn = 6.f;          // towards the terrain's middle while the place is taken
constexpr int MostSteps = 20;
constexpr float Lift = 0.3f;

float GroundAt(const Terrain& ground, const Vector3& at) { return ground.Origin().y + ground.SampleHeight(at); }

bool Inside(const Terrain& ground, const Vector3& at, float margin) {
    const Vector3 o = ground.Origin();
    const Vector3 s = ground.Data().Size();
    return at.x >= o.x + margin && at.x <= o.x + s.x - margin && at.z >= o.z + margin && at.z <= o.z + s.z - margin;
}

bool Clear(const Vector3& at) {
    // The sphere spans 0.5 to 8.5 above the spot, so objects lower than that do not block it.
    for (const Collider* c : Physics::OverlapSphere(at + Vector3(0.f, ClearRadius + 0.5f, 0.f), ClearRadius))
        if (c && c->Tag() != "Terrain") return false;
    return true;
}

} // namespace

Vector3 OnSoundGround(const Vector3& at) {
    const TerrainSystem* system = World::Current ? World::Current->GetSystem<TerrainSystem>() : nullptr;
    if (!system) return at;
    const Terrain* nearest = nullptr;
    Vector3 place = at;
    float best = std::numeric_limits<float>::infinity();
    for (const Terrain* ground : system->Terrains()) {
        if (!ground) continue;
        // A spot on a terrain keeps x and z and is only raised, without any test for room.
        if (Inside(*ground, at, 0.f)) return Vector3(at.x, std::max(at.y, GroundAt(*ground, at)), at.z);
        const Vector3 o = ground->Origin();
        const Vector3 s = ground->Data().Size();
        // std::clamp needs a low bound not above its high one, so small terrains get less: a
        // shorter side of 40 gives a margin of 10 instead of 12.
        const float margin = std::min(RimMargin, 0.25f * std::min(s.x, s.z));
        const Vector3 p(std::clamp(at.x, o.x + margin, o.x + s.x - margin), at.y, std::clamp(at.z, o.z + margin, o.z + s.z - margin));
        const float d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
        if (d < best) {
            best = d;
            nearest = ground;
            place = p;
        }
    }
    if (!nearest) return at;
    const Vector3 middle = nearest->Origin() + nearest->Data().Size() * 0.5f;
    Physics::SyncTransforms();             // units placed a moment ago take their room
    for (int step = 0; step < MostSteps; ++step) {
        place.y = GroundAt(*nearest, place);
        if (Clear(place)) break;
        Vector3 in(middle.x - place.x, 0.f, middle.z - place.z);
        const float left = glm::length(in);
        // Close to the middle the search gives up and takes the place even if it is occupied.
        if (left <= StepIn) break;
        place += in * (StepIn / left);
    }
    // The last step may have moved the place after its height was taken, so it is sampled again.
    place.y = GroundAt(*nearest, place) + Lift;
    return place;
}

bool FixToTerrain(Component& base, bool& tried, Ref<Terrain>& terrainUnder, RaycastHit& hit) {
    tried = true;
    Transform& at = base.GetTransform();
    const Vector3 from = at.Position();
    const bool found = Physics::Raycast(from, Vector3(0.f, -1.f, 0.f), hit, 20.f) ||
                       Physics::Raycast(from, Vector3(0.f, 1.f, 0.f), hit, 20.f);
    // A hit on anything else leaves terrainUnder as it was, and a terrain stored there earlier
    // still serves.
    if (found && hit.HitObject && hit.HitObject->Tag == "Terrain")
        if (Terrain* ground = hit.HitObject->GetComponent<Terrain>()) terrainUnder = ground;
    Terrain* ground = terrainUnder.Get();
    if (!ground) return false;
    const TerrainData& data = ground->Data();
    const Vector3 origin = ground->GetTransform().Position();
    const Vector3 size = data.Size();
    const int res = data.HeightmapResolution();
    // Nearest heightmap column: 250 into a terrain 1000 wide with resolution 513 is 128.25, so
    // 128.
    const int column = static_cast<int>(std::nearbyint((from.x - origin.x) / size.x * static_cast<float>(res)));
    const int row = static_cast<int>(std::nearbyint((from.z - origin.z) / size.z * static_cast<float>(res)));
    const float h = data.GetHeight(column, row);
    // x and z stay; a height of 42 puts the base at y 12.
    at.SetPosition(Vector3(from.x, h - 30.f, from.z));
    return true;
}

void ShowAll(const std::vector<ObjectRef>& parts) {
    for (const ObjectRef& part : parts)
        if (part) part->SetActive(true);
}

} // namespace garrison
