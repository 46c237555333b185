/*
 * Remembers which bunker the player is in and moves soldiers out of a bunker or shelter.
 * TroopsLeaveBunkerCommand takes the active bunker and hands it to TroopsLeaveFleeBunker, which
 * finds the lists on whichever component the object has and lets SendOut do the moving.
 */
#include "front/BunkerManager.h"

#include "front/BunkerControl.h"
#include "front/UndergroundShelterControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"

BunkerManager* BunkerManager::Instance = nullptr;

void BunkerManager::OnCreate() { Instance = this; }

void BunkerManager::OnDestroy() {
    // The check keeps an older instance, destroyed late, from clearing the pointer a newer one has
    // set.
    if (Instance == this) Instance = nullptr;
}

namespace {

void SendOut(const std::vector<ObjectRef>& inside, const std::vector<ObjectRef>& waypoints) {
    // Without a first waypoint there is nowhere to put anyone, so nobody is moved or marked.
    if (waypoints.empty() || !waypoints.front()) return;
    const Vector3 entrance = waypoints.front()->GetTransform().Position();
    // Counting starts at 1 to leave the first entry inside: a list of four sends out at most
    // three, a list of one nobody.
    for (std::size_t i = 1; i < inside.size(); ++i) {
        Object* soldier = inside[i].Get();
        if (!soldier) continue;
        SoldierMotor* motor = soldier->GetComponent<SoldierMotor>();
        if (motor && motor->Dead) continue;    // the dead stay where they fell
        // A soldier with a rigidbody is moved through it and keeps his rotation; the transform is
        // set directly only when there is no body.
        if (Rigidbody* body = soldier->GetComponent<Rigidbody>()) body->Teleport(entrance, soldier->GetTransform().Rotation());
        else soldier->GetTransform().SetPosition(entrance);
        if (motor) motor->InBunker = false;
    }
}

} // namespace

void BunkerManager::TroopsLeaveFleeBunker(Object& bunker) {
    if (const BunkerControl* control = bunker.GetComponent<BunkerControl>())
        SendOut(control->SoldiersInBunkers, control->EntryWaypoints);
    else if (const UndergroundShelterControl* shelter = bunker.GetComponent<UndergroundShelterControl>())
        SendOut(shelter->SoldiersInBunkers, shelter->EntryWaypoints);
}

void BunkerManager::TroopsLeaveBunkerCommand() {
    if (Object* bunker = ActiveBunker.Get()) TroopsLeaveFleeBunker(*bunker);
}

void BunkerManager::Describe(TypeInfo<BunkerManager>& t) {
    t.Field("ActiveBunker", &BunkerManager::ActiveBunker);
    t.Method("TroopsLeaveBunkerCommand", &BunkerManager::TroopsLeaveBunkerCommand);
}

REGISTER_COMPONENT(BunkerManager);
