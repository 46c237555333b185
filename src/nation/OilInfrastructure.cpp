/*
 * Gives the facilities one common way to be damaged, asked for their connection and matched
 * against the player's position. Damage and status go through the links to the specific
 * components, whose flags hold the real state. The near check is static and works for a component
 * passed in: the caller keeps its own near flag between checks, while the active slot in the
 * registry is shared by them all.
 */
#include "nation/OilInfrastructure.h"

#include "nation/OilDrillingRig.h"
#include "nation/OilManager.h"
#include "nation/OilPipelineManifold.h"
#include "nation/OilPumpingStation.h"
#include "nation/OilTank.h"
#include "nation/OilTruckTerminal.h"
#include "nation/OilUI.h"
#include "nation/OilWell.h"
#include "nation/PivotIrrigationControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"

// Because the chain stops at the first link set, an object that links both a well and a tank has
// only the well marked.
void OilInfrastructure::DestructionDamage() {
    if (RefOilPumpingStation) RefOilPumpingStation->Damaged = true;
    else if (RefOilPipelineManifold) RefOilPipelineManifold->Damaged = true;
    else if (RefOilWell) RefOilWell->Damaged = true;
    else if (RefOilDrillingRig) RefOilDrillingRig->Damaged = true;
    else if (RefOilTank) RefOilTank->Damaged = true;
    else if (RefOilTruckTerminal) RefOilTruckTerminal->Damaged = true;
    else if (RefPivotIrrigationControl) RefPivotIrrigationControl->Damaged = true;
}

// Type alone picks the link that is read, whatever other links are set, and a missing link counts
// as not connected.
bool OilInfrastructure::CheckStatus() const {
    switch (Type) {
    case 1:
        if (!RefOilPumpingStation) return false;
        // An oil station passes as soon as its link exists; the flag matters only for a water
        // station.
        return !RefOilPumpingStation->WaterPumpingStation || RefOilPumpingStation->ConnectedToWaterNetwork;
    case 2:
        if (!RefOilPipelineManifold) return false;
        return RefOilPipelineManifold->WaterManifold ? RefOilPipelineManifold->ConnectedToWaterNetwork
                                                     : RefOilPipelineManifold->ConnectedToNetwork;
    case 3:
        if (!RefOilWell) return false;
        // The first two flags count for either kind of well, the water flag only for a water well.
        return RefOilWell->ConnectedToNetwork || RefOilWell->ConnectedToOilTruckTerminal ||
               (RefOilWell->WaterWell && RefOilWell->ConnectedToWaterNetwork);
    case 4: return RefOilDrillingRig && RefOilDrillingRig->ConnectedToNetwork;
    case 5: return true;
    case 6: return RefPivotIrrigationControl && RefPivotIrrigationControl->ConnectedToWaterNetwork;
    case 8: return RefOilTruckTerminal && RefOilTruckTerminal->Connected();
    default: return false;
    }
}

bool OilInfrastructure::PlayerWithin(const Vector3& at, float range) {
    const Vector3 d = PlayerMotor::PlayerPos - at;
    // Comparing squares saves a square root. The test is strict, so a range of 0 matches nothing,
    // not even a player on the very point.
    return glm::dot(d, d) < range * range;
}

OilInfrastructure::Near OilInfrastructure::CheckPlayerNear(const Component& facility, float range, bool& playerNear) {
    OilManager* registry = OilManager::Instance;
    OilUI* panel = OilUI::Instance;
    Object& self = facility.GetObject();
    if (PlayerWithin(facility.GetTransform().Position(), range)) {
        playerNear = true;
        // The near flag is set before this test, so a facility that found the slot taken still
        // reports Left later. It tries again at each check and takes the slot once it is empty;
        // the holder itself also ends here, so TookPanel is reported once per taking.
        if (!registry || registry->ActiveOilInfrastructure) return Near::Unchanged;
        registry->ActiveOilInfrastructure = &self;
        if (panel) {
            panel->UpdateOilPanel();
            Show(panel->OilPanelUI, true);
        }
        return Near::TookPanel;
    }
    // Read before the flag is cleared below, since both the clean-up and the result depend on the
    // old value.
    const bool left = playerNear;
    if (left) {
        if (panel) Show(panel->OilPanelUI, false);
        // Without the comparison, a facility the player merely walked past would empty a slot held
        // by another.
        if (registry && registry->ActiveOilInfrastructure.Get() == &self) registry->ActiveOilInfrastructure = nullptr;
    }
    playerNear = false;
    return left ? Near::Left : Near::Unchanged;
}

void OilInfrastructure::Describe(TypeInfo<OilInfrastructure>& t) {
    using I = OilInfrastructure;
    t.Field("Name", &I::Name).Field("Type", &I::Type).Field("HP", &I::HP).Field("Power", &I::Power)
        .Field("RefOilPumpingStation", &I::RefOilPumpingStation)
        .Field("RefOilPipelineManifold", &I::RefOilPipelineManifold).Field("RefOilWell", &I::RefOilWell)
        .Field("RefOilDrillingRig", &I::RefOilDrillingRig).Field("RefOilTank", &I::RefOilTank)
        .Field("RefOilTruckTerminal", &I::RefOilTruckTerminal)
        .Field("RefPivotIrrigationControl", &I::RefPivotIrrigationControl);
    t.Method("DestructionDamage", &I::DestructionDamage);
}

REGISTER_COMPONENT(OilInfrastructure);
