#pragma once
// What the two side navies share: their fields' names in the scene data and the launch of a ship
// at a dock drawn from the sector's list.
#include <vector>

#include "naval/DockControl.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace side_navy {

// A new ship of the template at a dock drawn from the list, aligned with the world's axes; none
// with no dock listed (or no template), so that a caller charges nothing for it.
inline Object* SpawnAtRandomDock(Object& self, const std::vector<ObjectRef>& docks, const TemplateRef& prefab) {
    if (docks.empty() || !prefab) return nullptr;
    const ObjectRef& dock = docks[static_cast<std::size_t>(Random::Range(0, static_cast<int>(docks.size())))];
    const DockControl* control = dock ? dock->GetComponent<DockControl>() : nullptr;
    if (!control || !control->ShipSpawnPos) return nullptr;
    return self.GetWorld().Instantiate(prefab, control->ShipSpawnPos->GetTransform().Position(), Quaternion{1.f, 0.f, 0.f, 0.f});
}

// Whether a dock build of the side can launch at all.
template <typename C> bool CanLaunch(const C& navy) {
    for (const ObjectRef& dock : navy.DocksInSector) {
        const DockControl* control = dock ? dock->GetComponent<DockControl>() : nullptr;
        if (control && control->ShipSpawnPos) return true;
    }
    return false;
}

template <typename C> void Spawn(C& navy, const TemplateRef& prefab, std::vector<ObjectRef>* list) {
    Object* ship = SpawnAtRandomDock(navy.GetObject(), navy.DocksInSector, prefab);
    if (ship && list) list->push_back(ship);
}

template <typename C> void DescribeFields(TypeInfo<C>& t) {
    t.Field("IroncladPrefab", &C::IroncladPrefab)
        .Field("SteamerGunboatPrefab", &C::SteamerGunboatPrefab)
        .Field("SteamerPrefab", &C::SteamerPrefab)
        .Field("MortarBargePrefab", &C::MortarBargePrefab)
        .Field("Ironclads", &C::Ironclads)
        .Field("SteamerGunboats", &C::SteamerGunboats)
        .Field("MortarBarges", &C::MortarBarges)
        .Field("DocksInSector", &C::DocksInSector)
        .Field("IroncladCostIron", &C::IroncladCostIron)
        .Field("IroncladCostWood", &C::IroncladCostWood)
        .Field("SteamerGunboatCostIron", &C::SteamerGunboatCostIron)
        .Field("SteamerGunboatCostWood", &C::SteamerGunboatCostWood)
        .Field("SteamerCostIron", &C::SteamerCostIron)
        .Field("SteamerCostWood", &C::SteamerCostWood)
        .Field("MortarBargeCostIron", &C::MortarBargeCostIron)
        .Field("MortarBargeCostWood", &C::MortarBargeCostWood);
    t.Method("SpawnIroncladAtDock", &C::SpawnIroncladAtDock)
        .Method("SpawnSteamerGunboatAtDock", &C::SpawnSteamerGunboatAtDock)
        .Method("SpawnSteamerAtDock", &C::SpawnSteamerAtDock)
        .Method("SpawnMortarBargeAtDock", &C::SpawnMortarBargeAtDock);
}

} // namespace side_navy

