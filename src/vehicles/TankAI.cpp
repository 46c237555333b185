#include "vehicles/TankAI.h"

#include "platform/Describe.h"
#include "vehicles/TankControl.h"

void TankAI::StopAI() {
    StopAllRoutines();
    if (auto* tank = GetObject().GetComponentInParent<TankControl>()) tank->Passive = true;
    SetEnabled(false);
}

void TankAI::TruckMacgineGunnerDead() {
    MG_GunnerPresent = false;
    // ... stopping the machine gun's own brain comes with the vehicle's weapons.
}

void TankAI::Describe(TypeInfo<TankAI>& t) {
    t.Field("Faction", &TankAI::Faction)
        .Field("TargetMain", &TankAI::TargetMain)
        .Field("MG_GunnerPresent", &TankAI::MG_GunnerPresent);
    t.Method("StopAI", &TankAI::StopAI).Method("TruckMacgineGunnerDead", &TankAI::TruckMacgineGunnerDead);
}

REGISTER_COMPONENT(TankAI);
