/*
 * Filters what enters an anti-aircraft gun's sensor and appends the matches to the Targets of its
 * CannonAI. The gun's side comes from CannonControl, the aircraft's side from AirplaneAI and its
 * engine state from AirplaneControl, so an entry needs all four components. The engine is tested
 * only at the moment of entry.
 */
#include "air/AirplaneDetectAA.h"

#include <algorithm>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "artillery/CannonAI.h"
#include "artillery/CannonControl.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"

void AirplaneDetectAA::OnTriggerEnter(Collider& other) {
    CannonControl* gun = RefCannonControl.Get();
    CannonAI* brain = RefCannonAI.Get();
    if (!gun || !brain || (gun->Faction != 1 && gun->Faction != 2)) return;
    Object& touched = other.GetObject();
    if (touched.Tag != "Airplane") return;
    const AirplaneAI* pilot = touched.GetComponentInParent<AirplaneAI>();
    const AirplaneControl* plane = touched.GetComponentInParent<AirplaneControl>();
    if (!pilot || pilot->Faction == gun->Faction || !plane || !plane->EngineOn) return;
    const ObjectRef ref(&touched);
    // Compares the touched object itself, so two colliders on one object give one entry.
    if (std::find(brain->Targets.begin(), brain->Targets.end(), ref) == brain->Targets.end()) brain->Targets.push_back(ref);
}

void AirplaneDetectAA::Describe(TypeInfo<AirplaneDetectAA>& t) {
    t.Field("RefCannonControl", &AirplaneDetectAA::RefCannonControl).Field("RefCannonAI", &AirplaneDetectAA::RefCannonAI);
}

REGISTER_COMPONENT(AirplaneDetectAA);
