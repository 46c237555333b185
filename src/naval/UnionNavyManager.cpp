/*
 * Launches the ships of one side at its docks and gives other code access to the side's fields
 * through Instance. The spawning and the field descriptions come from the side_navy templates.
 */
#include "naval/UnionNavyManager.h"

#include "camp/ResManager.h"
#include "naval/SideNavy.h"

UnionNavyManager* UnionNavyManager::Instance = nullptr;

void UnionNavyManager::OnCreate() { Instance = this; }

void UnionNavyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UnionNavyManager::SpawnIroncladAtDock() { side_navy::Spawn(*this, IroncladPrefab, &Ironclads); }
void UnionNavyManager::SpawnSteamerGunboatAtDock() { side_navy::Spawn(*this, SteamerGunboatPrefab, &SteamerGunboats); }
// Steamers have no list here, so the launched ship is not recorded.
void UnionNavyManager::SpawnSteamerAtDock() { side_navy::Spawn(*this, SteamerPrefab, nullptr); }
void UnionNavyManager::SpawnMortarBargeAtDock() { side_navy::Spawn(*this, MortarBargePrefab, &MortarBarges); }

void UnionNavyManager::Describe(TypeInfo<UnionNavyManager>& t) {
    side_navy::DescribeFields(t);
}

REGISTER_COMPONENT(UnionNavyManager);
