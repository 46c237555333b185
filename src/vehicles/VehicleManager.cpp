#include "vehicles/VehicleManager.h"

#include "platform/Describe.h"
#include "rivals/RoadNavi.h"

VehicleManager* VehicleManager::Instance = nullptr;

void VehicleManager::OnCreate() { Instance = this; }

void VehicleManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void VehicleManager::Describe(TypeInfo<VehicleManager>& t) {
    t.Field("Vehicles", &VehicleManager::Vehicles).Field("VehiclesInPool", &VehicleManager::VehiclesInPool)
        .Field("VQ_Cargo1965GreenT1", &VehicleManager::VQ_Cargo1965GreenT1);
}

REGISTER_COMPONENT(VehicleManager);
