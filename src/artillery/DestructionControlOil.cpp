#include "artillery/DestructionControlOil.h"

#include "platform/Describe.h"
#include "platform/World.h"

void DestructionControlOil::InflictDamageUpdateHP(float damage) {
    HP -= damage;
    if (HP <= 0.f && !GetObject().DestroyPending()) Destroy(&GetObject());
}

void DestructionControlOil::Describe(TypeInfo<DestructionControlOil>& t) {
    t.Field("HP", &DestructionControlOil::HP).Field("GasBottle", &DestructionControlOil::GasBottle);
}

REGISTER_COMPONENT(DestructionControlOil);
