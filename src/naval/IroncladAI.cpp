#include "naval/IroncladAI.h"

#include "platform/Describe.h"

void IroncladAI::Describe(TypeInfo<IroncladAI>& t) {
    t.Field("ShipDetect", &IroncladAI::ShipDetect)
        .Field("EnemyShipsNear", &IroncladAI::EnemyShipsNear)
        .Field("TargetMain", &IroncladAI::TargetMain)
        .Field("LeftCollision", &IroncladAI::LeftCollision)
        .Field("RightCollision", &IroncladAI::RightCollision);
}

REGISTER_COMPONENT(IroncladAI);
