#pragma once
// What the four kinds of garrison base share: the region rule, the player-near test, switching the
// stationed soldiers, placing the simulated ones, forward placement, the ground what they place
// comes in on, and the rebel terrain fix.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class ArmyAirforceBarracksControl;
class ArmyArtilleryBarracksControl;
class ArmyNaviInf;
class ArmyTankBarracksControl;
class TankControl;
class StrongpointControl;
class Terrain;
class Transform;
struct RaycastHit;

namespace garrison {

// Region 1 strictly south of z −5000, else region 2 strictly east of x 2000, else region 0.
int RegionOf(const Vector3& position);

// The player strictly inside the radius (squared distances).
bool PlayerInside(const Vector3& position, float radius);

// Walked last to first: soldiers gone from the scene leave the list, the rest are switched on or off.
void SwitchStationed(std::vector<ObjectRef>& stationed, bool on);

// The simulated soldiers through the stronghold: home ones (faction 2) by the home spawn, into the
// group when one is given; others by the foreign spawn, each off its nation's count. Without a
// stronghold none are placed and the count stays. Returns whether they were placed.
bool PlaceSimulatedSoldiers(StrongpointControl* point, int& simulated, int faction, ArmyNaviInf* group);

// The base's position 24 m ahead plus a whole-metre offset (x −6..5, z −8..7).
Vector3 ForwardPlacement(const Transform& base);

// Where a unit ordered at a base comes in: there when it is over sound ground (never below it);
// otherwise, for a base beyond the edge of every terrain, at the nearest point well inside the
// nearest one, on its ground and clear of what stands there.
Vector3 OnSoundGround(const Vector3& at);

// The rebel base onto the ground under it (a ray 20 m down, else 20 m up), once. True when moved;
// the caller shows its hidden parts then, and switches the base off otherwise.
bool FixToTerrain(Component& base, bool& tried, Ref<Terrain>& terrainUnder, RaycastHit& hit);

void ShowAll(const std::vector<ObjectRef>& parts);

// The neighbour (factions 3 to 8; air forces 3, 4 and 8 only) registers and counts; none for
// any other code or a missing manager.
std::vector<Ref<ArmyTankBarracksControl>>* NeighbourTankBarracks(int faction);
std::vector<Ref<TankControl>>* NeighbourTanksDeployed(int faction);
std::vector<Ref<ArmyArtilleryBarracksControl>>* NeighbourArtilleryBarracks(int faction);
std::vector<Ref<ArmyAirforceBarracksControl>>* NeighbourAirforceBarracks(int faction);
int* NeighbourAircraftsSimulated(int faction);
const TemplateRef* NeighbourMIG23(int faction);

template <typename List, typename Base> void Enlist(List& list, Base* base) {
    for (const auto& entry : list)
        if (entry.Get() == base) return;
    list.emplace_back(base);
}

// A home base into the kind's register and its region's, its room added to the region's.
template <typename Base>
void EnlistHome(Base* base, int region, int room, std::vector<Ref<Base>>& all, std::vector<Ref<Base>>& region0,
                std::vector<Ref<Base>>& region1, std::vector<Ref<Base>>& region2, std::vector<int>& maxRegions) {
    Enlist(all, base);
    Enlist(region == 1 ? region1 : region == 2 ? region2 : region0, base);
    if (region >= 0 && region < static_cast<int>(maxRegions.size())) maxRegions[static_cast<std::size_t>(region)] += room;
}

} // namespace garrison
