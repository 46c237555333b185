/*
 * Kills soldiers of either side's tag on contact, finding the SoldierMotor through the touched
 * collider's parents.
 */
#include "vehicles/TankFrontCol.h"

#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"

void TankFrontCol::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.GetObject().Tag;
    if (tag != "SoldierS" && tag != "SoldierN") return;
    // Dead is checked so a body is not killed twice.
    if (auto* soldier = other.GetObject().GetComponentInParent<SoldierMotor>(); soldier && !soldier->Dead) soldier->SoldierDeath();
}

void TankFrontCol::Describe(TypeInfo<TankFrontCol>&) {}

REGISTER_COMPONENT(TankFrontCol);
