/*
 * Makes the component known to the platform, with its AI reference.
 */
#include "vehicles/TankGunDetect.h"

#include "platform/Describe.h"
#include "vehicles/TankAI.h"

void TankGunDetect::Describe(TypeInfo<TankGunDetect>& t) { t.Field("RefTankAI", &TankGunDetect::RefTankAI); }

REGISTER_COMPONENT(TankGunDetect);
