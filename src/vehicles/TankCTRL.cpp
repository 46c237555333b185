#include "vehicles/TankCTRL.h"

#include "platform/Describe.h"
#include "vehicles/TankMotor.h"

void TankCTRL::Describe(TypeInfo<TankCTRL>& t) {
    t.Field("DistanceToPlayerSqr", &TankCTRL::DistanceToPlayerSqr).Field("RefTankMotor", &TankCTRL::RefTankMotor);
}

REGISTER_COMPONENT(TankCTRL);
