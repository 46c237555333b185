/*
 * Turns the player's orders to labourers into the Opmode of each one's HumanMotor: 1 while he
 * follows, 0 when he goes back to work. Someone else sets ActiveSlave first; SlaveFollow then
 * lists that labourer, and SlavesStayWork releases the whole list at once.
 */
#include "government/SlaveManager.h"

#include "government/HumanMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"

SlaveManager* SlaveManager::Instance = nullptr;

void SlaveManager::OnCreate() { Instance = this; }

void SlaveManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SlaveManager::SlaveFollow() {
    // A picked object without a HumanMotor is treated like no pick at all, so it never gets into
    // the list.
    HumanMotor* body = ActiveSlave ? ActiveSlave->GetComponent<HumanMotor>() : nullptr;
    if (!body) return;                         // no labourer picked
    body->Opmode = 1;
    SlavesFollowing.push_back(ActiveSlave);
}

void SlaveManager::SlavesStayWork() {
    // An entry whose object or HumanMotor is gone is passed over; clearing the list afterwards
    // drops it with the rest.
    for (const ObjectRef& slave : SlavesFollowing)
        if (HumanMotor* body = slave ? slave->GetComponent<HumanMotor>() : nullptr) body->Opmode = 0;
    SlavesFollowing.clear();
}

void SlaveManager::Describe(TypeInfo<SlaveManager>& t) {
    t.Field("ActiveSlave", &SlaveManager::ActiveSlave).Field("SlavesFollowing", &SlaveManager::SlavesFollowing);
    t.Method("SlaveFollow", &SlaveManager::SlaveFollow).Method("SlavesStayWork", &SlaveManager::SlavesStayWork);
}

REGISTER_COMPONENT(SlaveManager);
