/*
 * Sorts what enters a pilot's sensor into the two target lists of its AirplaneAI.
 * GroundAttackDetect picks between two separate rule sets: the ground rules look for tanks and
 * soldiers, the air rules for aircraft of another side. Both store the touched object through
 * AddOnce, and nothing here takes an entry out again.
 */
#include "air/AirplaneDetect.h"

#include <algorithm>
#include <vector>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "vehicles/TankAI.h"

namespace {

// Keeps a target with several colliders, or one that enters twice, from being listed twice.
void AddOnce(std::vector<ObjectRef>& list, Object& object) {
    const ObjectRef ref(&object);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

} // namespace

void AirplaneDetect::OnTriggerEnter(Collider& other) {
    AirplaneAI* ai = RefAirplaneAI.Get();
    if (!ai) return;
    Object& touched = other.GetObject();
    const std::string& tag = touched.Tag;
    const int faction = ai->Faction;

    if (GroundAttackDetect) {
        // Side 2 takes side-1 vehicles and people with no war test; every other side needs its war.
        if (faction != 2 && !ai->WarWithQuelmira) return;
        // Side 2 hunts side 1, and any other side that got past the war test hunts side 2.
        const int enemyVehicles = faction == 2 ? 1 : 2;
        if (tag == "Tank") {
            const TankAI* brain = touched.GetComponentInParent<TankAI>();
            if (brain && brain->Faction == enemyVehicles) AddOnce(ai->TargetsGround, touched);
        } else if (tag == (faction == 2 ? "SoldierS" : "SoldierN")) {
            AddOnce(ai->TargetsGround, touched);
        }
        // Ends the ground rules here, so a ground sensor ignores aircraft, even parked ones.
        return;
    }

    if ((faction != 1 && faction != 2) || tag != "Airplane") return;
    const AirplaneAI* otherPilot = touched.GetComponentInParent<AirplaneAI>();
    if (!otherPilot || otherPilot == ai || otherPilot->Faction == faction) return;
    // Without an AirplaneControl the engine state is unknown, and the aircraft is listed as a
    // ground target.
    const AirplaneControl* plane = touched.GetComponentInParent<AirplaneControl>();
    // A parked enemy aircraft is a ground target.
    AddOnce(plane && plane->EngineOn ? ai->TargetsAir : ai->TargetsGround, touched);
}

void AirplaneDetect::Describe(TypeInfo<AirplaneDetect>& t) {
    t.Field("RefAirplaneAI", &AirplaneDetect::RefAirplaneAI).Field("GroundAttackDetect", &AirplaneDetect::GroundAttackDetect);
}

REGISTER_COMPONENT(AirplaneDetect);
