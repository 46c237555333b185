/*
 * Sorts what touches the trigger by tag, side and whether it is still alive, and adds what passes
 * to the crew brain's Targets, from which MortarAI later draws.
 */
#include "artillery/MortarDetect.h"

#include <algorithm>

#include "artillery/MortarAI.h"
#include "artillery/MortarControl.h"
#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

void MortarDetect::OnTriggerEnter(Collider& other) {
    const MortarControl* mortar = RefMortarControl.Get();
    MortarAI* crew = RefMortarAI.Get();
    if (!mortar || !crew) return;
    const int mine = mortar->Faction;
    if (mine != 1 && mine != 2) return;
    const bool sovietPlayer = GameManager::Instance && GameManager::Instance->UnionFaction;
    Object& touched = other.GetObject();
    const std::string& tag = touched.Tag;
    bool accepted = false;
    if (tag == (mine == 1 ? "SoldierN" : "SoldierS")) {
        const SoldierMotor* person = touched.GetComponent<SoldierMotor>();
        // A soldier object without a motor cannot be judged dead, so it is accepted.
        accepted = !person || !person->Dead;
    } else if (tag == "Player") {
        accepted = (mine == 1) == sovietPlayer;
    } else if (tag == "Tank") {
        // The side comes from the vehicle's brain and the wreck state from its control; a vehicle
        // lacking either one is refused.
        const TankAI* brain = touched.GetComponentInParent<TankAI>();
        const TankControl* vehicle = touched.GetComponentInParent<TankControl>();
        accepted = brain && brain->Faction == (mine == 1 ? 2 : 1) && vehicle && !vehicle->Destroyed;
    }
    if (!accepted) return;
    auto& targets = crew->Targets;
    // MortarAI draws by index, so a second entry for the same object would double its chance of
    // being drawn.
    if (std::find(targets.begin(), targets.end(), ObjectRef(&touched)) == targets.end()) targets.emplace_back(&touched);
}

void MortarDetect::Describe(TypeInfo<MortarDetect>& t) {
    t.Field("RefMortarAI", &MortarDetect::RefMortarAI).Field("RefMortarControl", &MortarDetect::RefMortarControl);
}

REGISTER_COMPONENT(MortarDetect);
