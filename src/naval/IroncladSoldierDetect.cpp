/*
 * Feeds the AI's target list from a trigger volume, filtering by the ship's side, the soldier's
 * tag and whether he is alive; it adds entries and removes none.
 */
#include "naval/IroncladSoldierDetect.h"

#include <algorithm>

#include "infantry/SoldierMotor.h"
#include "naval/IroncladAI.h"
#include "naval/IroncladControl.h"
#include "platform/Collider.h"
#include "platform/Describe.h"

void IroncladSoldierDetect::OnTriggerEnter(Collider& other) {
    const IroncladControl* ship = RefIroncladControl.Get();
    IroncladAI* ai = RefIroncladAI.Get();
    if (!ship || !ai || ship->PlayerSailing) return;
    // Side 1 looks for SoldierN and side 2 for SoldierS; with another side there is no enemy and
    // nothing is listed.
    const char* enemy = ship->Faction == 1 ? "SoldierN" : ship->Faction == 2 ? "SoldierS" : nullptr;
    Object& seen = other.GetObject();
    if (!enemy || seen.Tag != enemy) return;
    const SoldierMotor* body = seen.GetComponent<SoldierMotor>();
    if (!body || body->Dead) return;
    auto& list = ai->EnemySoldiersNear;
    // A soldier with several colliders, or one who returns, would otherwise be listed twice.
    if (std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == &seen; })) return;
    list.push_back(&seen);
}

void IroncladSoldierDetect::Describe(TypeInfo<IroncladSoldierDetect>& t) {
    t.Field("RefIroncladControl", &IroncladSoldierDetect::RefIroncladControl).Field("RefIroncladAI", &IroncladSoldierDetect::RefIroncladAI);
}

REGISTER_COMPONENT(IroncladSoldierDetect);
