#include "government/ArmyBarracksControl.h"

#include "front/StrongpointControl.h"
#include "government/RegimeManager.h"
#include "nation/EconomyHelpers.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"

void ArmyBarracksControl::OnStart() {
    if (Faction >= 3 && Faction <= 8) {
        const NeighbourTally nation = NeighbourTallyOf(Faction);
        if (nation.ArmyBarracks && !economy::Contains(*nation.ArmyBarracks, this)) nation.ArmyBarracks->emplace_back(this);
    } else if (Faction == 1) {
        RebelStrategyManager* rebels = RebelStrategyManager::Instance;
        if (rebels && !economy::Contains(rebels->RebelBarracks, this)) rebels->RebelBarracks.emplace_back(this);
    }
}

void ArmyBarracksControl::SpawnSimulatedSoldiers() {
    StrongpointControl* point = RefStrongpointControl.Get();
    if (!point) {
        Log::Write("ArmyBarracksControl: " + GetObject().Name + " has no capture point to bring its soldiers to");
        return;
    }
    const NeighbourTally nation = NeighbourTallyOf(Faction);
    for (int nr = 0; nr < SoldiersSimulated; ++nr) {
        point->SpawnForeignSoldier(nr);
        if (nation.SoldiersSimulated) --*nation.SoldiersSimulated;
    }
    SoldiersSimulated = 0;
}

void ArmyBarracksControl::SpawnOrderedLightVehicle() {
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime || Faction < 0 || Faction >= static_cast<int>(regime->RegimeSumoSamuraiPickups.size()) ||
        !regime->RegimeSumoSamuraiPickups[Faction]) {
        Log::Write("ArmyBarracksControl: no armed pickup for faction " + std::to_string(Faction) +
                   " in RegimeManager.RegimeSumoSamuraiPickups");
        return;
    }
    const Transform& at = GetTransform();
    const Vector3 offset(static_cast<float>(Random::RangeInclusive(-8, 7)), 0.f, static_cast<float>(Random::RangeInclusive(-8, 7)));
    Object* pickup = Instantiate(regime->RegimeSumoSamuraiPickups[Faction], at.Position() + offset, at.Rotation());
    if (!pickup) return;
    const NeighbourTally nation = NeighbourTallyOf(Faction);
    if (nation.LightVehiclesDeployed) nation.LightVehiclesDeployed->emplace_back(pickup);
    if (nation.LightVehiclesSimulated) --*nation.LightVehiclesSimulated;
}

void ArmyBarracksControl::SpawnSimulatedLightVehicles() {
    for (int i = 0; i < LightVehiclesSimulated; ++i) SpawnOrderedLightVehicle();
    LightVehiclesSimulated = 0;
}

void ArmyBarracksControl::Describe(TypeInfo<ArmyBarracksControl>& t) {
    using B = ArmyBarracksControl;
    t.Field("Faction", &B::Faction)
        .Field("SoldiersSimulated", &B::SoldiersSimulated)
        .Field("SoldierStationed", &B::SoldierStationed)
        .Field("MaxSoldiers", &B::MaxSoldiers)
        .Field("LightVehiclesSimulated", &B::LightVehiclesSimulated)
        .Field("playerInArea", &B::playerInArea)
        .Field("RefStrongpointControl", &B::RefStrongpointControl);
    t.Method("SpawnSimulatedSoldiers", &B::SpawnSimulatedSoldiers)
        .Method("SpawnOrderedLightVehicle", &B::SpawnOrderedLightVehicle)
        .Method("SpawnSimulatedLightVehicles", &B::SpawnSimulatedLightVehicles);
}

REGISTER_COMPONENT(ArmyBarracksControl);
