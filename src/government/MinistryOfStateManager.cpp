#include "government/MinistryOfStateManager.h"

#include "platform/Describe.h"

MinistryOfStateManager* MinistryOfStateManager::Instance = nullptr;

void MinistryOfStateManager::OnCreate() { Instance = this; }

void MinistryOfStateManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MinistryOfStateManager::Describe(TypeInfo<MinistryOfStateManager>& t) {
    using M = MinistryOfStateManager;
    t.Field("PublicAssembly", &M::PublicAssembly).Field("WelfareCheck", &M::WelfareCheck).Field("DressCode", &M::DressCode)
        .Field("Immigration", &M::Immigration).Field("Housing", &M::Housing).Field("Cars", &M::Cars).Field("Fuel", &M::Fuel)
        .Field("Electricity", &M::Electricity).Field("Education", &M::Education).Field("Food", &M::Food)
        .Field("Water", &M::Water).Field("SatTV", &M::SatTV).Field("Multinationals", &M::Multinationals)
        .Field("PrivateVehicles", &M::PrivateVehicles);
}

REGISTER_COMPONENT(MinistryOfStateManager);
