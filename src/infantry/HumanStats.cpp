/*
 * Keeps a person's hit points and labour values: the values are drawn at random at start, harm
 * comes in through Damage, which hands a death over to the SoldierMotor on the same object, and a
 * 30-second loop shifts energy and loyalty.
 */
#include "infantry/HumanStats.h"

#include "government/OverseerManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Random.h"

void HumanStats::OnStart() { SetStartValues(); }

void HumanStats::SetStartValues() {
    Energy = static_cast<float>(Random::RangeInclusive(90, 100));
    Loyalty = static_cast<float>(Random::RangeInclusive(40, 80));
    Value = static_cast<float>(Random::RangeInclusive(50, 150));
}

void HumanStats::Damage(float amount) {
    Health -= amount;
    if (Health > 0.f) return;
    // Health is not held at 0 and may go further down; the Dead check keeps a later blow from
    // running the death step twice.
    SoldierMotor* body = GetComponent<SoldierMotor>();
    if (body && !body->Dead) body->SoldierDeath();
}

Routine HumanStats::MainTimer() {
    for (;;) {
        co_await Wait(30.f);
        // The level is read afresh each round. Without an overseer it is -1, which changes nothing
        // and keeps the loop alive.
        switch (OverseerManager::Instance ? OverseerManager::Instance->CoercionLevel : -1) {
        case 0:
            Loyalty += 1.f;
            Energy -= 2.f;
            break;
        case 1: Energy -= 4.f; break;
        case 2:
            Loyalty -= 1.f;
            Energy -= 8.f;
            break;
        default: break;
        }
    }
}

void HumanStats::Describe(TypeInfo<HumanStats>& t) {
    t.Field("Name", &HumanStats::Name)
        .Field("Health", &HumanStats::Health)
        .Field("Energy", &HumanStats::Energy)
        .Field("Loyalty", &HumanStats::Loyalty)
        .Field("Value", &HumanStats::Value);
    t.Method("SetStartValues", &HumanStats::SetStartValues);
    t.Routine("MainTimer", &HumanStats::MainTimer);
}

REGISTER_COMPONENT(HumanStats);
