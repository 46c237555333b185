#include "naval/ConfederacyNavyManager.h"

#include "camp/ResManager.h"
#include "naval/SideNavy.h"

ConfederacyNavyManager* ConfederacyNavyManager::Instance = nullptr;

void ConfederacyNavyManager::OnCreate() { Instance = this; }

void ConfederacyNavyManager::OnStart() { StartRoutine("ShipRespawnTimer"); }

void ConfederacyNavyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ConfederacyNavyManager::SpawnIroncladAtDock() { side_navy::Spawn(*this, IroncladPrefab, &Ironclads); }
void ConfederacyNavyManager::SpawnSteamerGunboatAtDock() { side_navy::Spawn(*this, SteamerGunboatPrefab, &SteamerGunboats); }
void ConfederacyNavyManager::SpawnSteamerAtDock() { side_navy::Spawn(*this, SteamerPrefab, nullptr); }
void ConfederacyNavyManager::SpawnMortarBargeAtDock() { side_navy::Spawn(*this, MortarBargePrefab, &MortarBarges); }

// Every 6 to 8 s: an ironclad while none was ever launched here, and steamer gunboats while at most
// one was, each paid from the stocks (the gunboat at the steamer's prices) and only with a dock to
// launch at.
Routine ConfederacyNavyManager::ShipRespawnTimer() {
    for (;;) {
        co_await Wait(static_cast<float>(Random::RangeInclusive(6, 8)));
        ResManager* stocks = ResManager::Instance;
        if (!stocks || !side_navy::CanLaunch(*this)) continue;
        if (Ironclads.empty() && stocks->Iron >= IroncladCostIron && stocks->Wood >= IroncladCostWood) {
            stocks->Iron -= IroncladCostIron;
            stocks->Wood -= IroncladCostWood;
            SpawnIroncladAtDock();
        }
        if (SteamerGunboats.size() <= 1 && stocks->Iron >= SteamerCostIron && stocks->Wood >= SteamerCostWood) {
            stocks->Iron -= SteamerCostIron;
            stocks->Wood -= SteamerCostWood;
            SpawnSteamerGunboatAtDock();
        }
    }
}

void ConfederacyNavyManager::Describe(TypeInfo<ConfederacyNavyManager>& t) {
    side_navy::DescribeFields(t);
    t.Routine("ShipRespawnTimer", &ConfederacyNavyManager::ShipRespawnTimer);
}

REGISTER_COMPONENT(ConfederacyNavyManager);
