#include "government/NationManager.h"

#include <algorithm>

#include "platform/Describe.h"

NationManager* NationManager::Instance = nullptr;

void NationManager::OnCreate() { Instance = this; }

void NationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NationManager::NationalRegimeLoyaltyChange(float amount) {
    NationalRegimeLoyalty = std::clamp(NationalRegimeLoyalty + amount, 0.f, 1.f);
}

void NationManager::Describe(TypeInfo<NationManager>& t) {
    t.Field("NationalRegimeLoyalty", &NationManager::NationalRegimeLoyalty)
        .Field("PopulationTotal", &NationManager::PopulationTotal)
        .Field("EarlyStartKingdomPopulationTotal", &NationManager::EarlyStartKingdomPopulationTotal)
        .Field("HousingCapacity", &NationManager::HousingCapacity)
        .Field("HousingCapRegion", &NationManager::HousingCapRegion)
        .Field("Unemployed", &NationManager::Unemployed)
        .Field("ConstructionWorkers", &NationManager::ConstructionWorkers)
        .Field("CivilianDeathsTotal", &NationManager::CivilianDeathsTotal)
        .Field("RebelDeathsTotal", &NationManager::RebelDeathsTotal)
        .Field("SoldierDeathsTotal", &NationManager::SoldierDeathsTotal);
}

REGISTER_COMPONENT(NationManager);
