/*
 * Passes a trigger contact on to the linked brain when the entering object is tagged Player; any
 * other object, or an unset link, has no effect.
 */
#include "vehicles/AnimalDetect.h"

#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "vehicles/AnimalOpmodeAI.h"

void AnimalDetect::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Tag != "Player") return;
    if (AnimalOpmodeAI* brain = FromAnimalOpmodeAI.Get()) brain->ThreatDetected();
}

void AnimalDetect::Describe(TypeInfo<AnimalDetect>& t) {
    t.Field("FromAnimalOpmodeAI", &AnimalDetect::FromAnimalOpmodeAI);
}

REGISTER_COMPONENT(AnimalDetect);
