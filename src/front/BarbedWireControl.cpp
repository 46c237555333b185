/*
 * Works out the damage of one contact with the wire and passes it to the soldier's HumanStats; an
 * object without that component is left unhurt.
 */
#include "front/BarbedWireControl.h"

#include "infantry/HumanStats.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"

void BarbedWireControl::SoldierHitBarbedWire(Object& soldier) {
    const float u = Random::Value();
    HumanStats* stats = soldier.GetComponent<HumanStats>();
    if (!stats) return;
    // A draw of 0.8 with a factor of 0.5 costs 50; a draw of exactly 0.5 takes the lower amount.
    stats->Damage(DamageFactor * (u > 0.5f ? 100.f : 50.f));
}

void BarbedWireControl::Describe(TypeInfo<BarbedWireControl>& t) {
    t.Field("DamageFactor", &BarbedWireControl::DamageFactor);
}

REGISTER_COMPONENT(BarbedWireControl);
