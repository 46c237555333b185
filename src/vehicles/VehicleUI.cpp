/*
 * Publishes the component as Instance on creation and withdraws it on destruction if still
 * current.
 */
#include "vehicles/VehicleUI.h"

#include "platform/Describe.h"

VehicleUI* VehicleUI::Instance = nullptr;

void VehicleUI::OnCreate() { Instance = this; }

void VehicleUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void VehicleUI::Describe(TypeInfo<VehicleUI>&) {}

REGISTER_COMPONENT(VehicleUI);
