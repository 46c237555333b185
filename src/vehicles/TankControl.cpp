#include "vehicles/TankControl.h"

#include "platform/Describe.h"

void TankControl::Describe(TypeInfo<TankControl>& t) {
    t.Field("HP", &TankControl::HP)
        .Field("Destroyed", &TankControl::Destroyed)
        .Field("FlameTank", &TankControl::FlameTank)
        .Field("Type", &TankControl::Type)
        .Field("Passive", &TankControl::Passive);
}

REGISTER_COMPONENT(TankControl);
