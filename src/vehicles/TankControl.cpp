#include "vehicles/TankControl.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"

void TankControl::HpUpdate() {
    if (HP > 0.f) return;
    HP = 0.f;
    if (Destroyed) return;                       // a wreck is destroyed once
    Destroyed = true;
    if (PlayerDamage >= 50.f && GameManager::Instance) ++GameManager::Instance->VehiclesDestroyed;
}

void TankControl::Describe(TypeInfo<TankControl>& t) {
    t.Field("HP", &TankControl::HP)
        .Field("Destroyed", &TankControl::Destroyed)
        .Field("FlameTank", &TankControl::FlameTank)
        .Field("Type", &TankControl::Type)
        .Field("Passive", &TankControl::Passive)
        .Field("PlayerDamage", &TankControl::PlayerDamage);
    t.Method("HpUpdate", &TankControl::HpUpdate);
}

REGISTER_COMPONENT(TankControl);
