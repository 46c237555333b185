/*
 * Holds the law settings as plain shared state and computes nothing itself. MinistryOfJusticeUI
 * changes the fields directly through Instance, so the limits on their values are kept by the
 * panel's buttons and not here.
 */
#include "government/MinistryOfJusticeManager.h"

#include "platform/Describe.h"

MinistryOfJusticeManager* MinistryOfJusticeManager::Instance = nullptr;

void MinistryOfJusticeManager::OnCreate() { Instance = this; }

void MinistryOfJusticeManager::OnDestroy() {
    // Leaves Instance alone when another manager has since replaced this one.
    if (Instance == this) Instance = nullptr;
}

void MinistryOfJusticeManager::Describe(TypeInfo<MinistryOfJusticeManager>& t) {
    using J = MinistryOfJusticeManager;
    t.Field("Curfew", &J::Curfew).Field("SpeedLimit", &J::SpeedLimit).Field("JailTime", &J::JailTime)
        .Field("FreePress", &J::FreePress).Field("FreeEnterprise", &J::FreeEnterprise).Field("Firearms", &J::Firearms)
        .Field("IdentityCard", &J::IdentityCard).Field("PoliceWages", &J::PoliceWages)
        .Field("SecretPoliceWages", &J::SecretPoliceWages)
        .Field("PoliceCarsDeployedPerStation", &J::PoliceCarsDeployedPerStation)
        .Field("PoliceOfficersDeployedPerStation", &J::PoliceOfficersDeployedPerStation);
}

REGISTER_COMPONENT(MinistryOfJusticeManager);
