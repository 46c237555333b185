#include "government/CivilianManager.h"

#include "platform/Describe.h"

CivilianManager* CivilianManager::Instance = nullptr;

void CivilianManager::OnCreate() { Instance = this; }

void CivilianManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CivilianManager::Describe(TypeInfo<CivilianManager>& t) {
    t.Field("CiviliansDeployed", &CivilianManager::CiviliansDeployed)
        .Field("ActiveCitizens", &CivilianManager::ActiveCitizens)
        .Field("ActiveCitizenMain", &CivilianManager::ActiveCitizenMain)
        .Field("RebelT1", &CivilianManager::RebelT1)
        .Field("CivilianFemaleBlackRebel", &CivilianManager::CivilianFemaleBlackRebel);
}

REGISTER_COMPONENT(CivilianManager);
