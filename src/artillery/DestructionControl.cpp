#include "artillery/DestructionControl.h"

#include "platform/Describe.h"

void DestructionControl::ShowState(const ObjectRef& state) {
    for (const ObjectRef* model : {&IntactModel, &LightDamageModel, &HeavyDamageModel})
        if (*model) (*model)->SetActive(model->Get() == state.Get());
}

void DestructionControl::UpdateHP() {
    HP -= 40.f;
    if (HP <= HeavyDamageHP) ShowState(HeavyDamageModel);
    else if (HP <= LightDamageHP) ShowState(LightDamageModel);
}

void DestructionControl::FireStart() {
    if (onFire) return;
    onFire = true;
    if (FireEffect) FireEffect->SetActive(true);
    Invoke("Collapse", FireDuration * 0.6f);
    Invoke("FireEnd", FireDuration);
}

// What stands after a collapse is the heavily damaged building.
void DestructionControl::Collapse() { ShowState(HeavyDamageModel); }

void DestructionControl::FireEnd() {
    if (FireEffect) FireEffect->SetActive(false);
}

void DestructionControl::Describe(TypeInfo<DestructionControl>& t) {
    t.Field("HP", &DestructionControl::HP)
        .Field("Bunker", &DestructionControl::Bunker)
        .Field("Combustable", &DestructionControl::Combustable)
        .Field("HouseType", &DestructionControl::HouseType)
        .Field("RefHouseControl", &DestructionControl::RefHouseControl)
        .Field("LightDamageHP", &DestructionControl::LightDamageHP)
        .Field("HeavyDamageHP", &DestructionControl::HeavyDamageHP)
        .Field("IntactModel", &DestructionControl::IntactModel)
        .Field("LightDamageModel", &DestructionControl::LightDamageModel)
        .Field("HeavyDamageModel", &DestructionControl::HeavyDamageModel)
        .Field("FireEffect", &DestructionControl::FireEffect)
        .Field("FireDuration", &DestructionControl::FireDuration);
    t.Method("UpdateHP", &DestructionControl::UpdateHP)
        .Method("FireStart", &DestructionControl::FireStart)
        .Method("Collapse", &DestructionControl::Collapse)
        .Method("FireEnd", &DestructionControl::FireEnd);
}

REGISTER_COMPONENT(DestructionControl);
