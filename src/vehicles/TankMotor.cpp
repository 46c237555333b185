#include "vehicles/TankMotor.h"

#include "platform/Describe.h"
#include "platform/MeshRenderer.h"

void TankMotor::Describe(TypeInfo<TankMotor>& t) {
    t.Field("PlayerDriving", &TankMotor::PlayerDriving).Field("TankMainMeshRend", &TankMotor::TankMainMeshRend);
}

REGISTER_COMPONENT(TankMotor);
