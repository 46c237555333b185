/*
 * Sets the linked motor's Opmode to 1 on a threat and, after a random whole number of seconds, to
 * 0, whatever mode it had before. StopFleeing is invoked by name, so the string must match the
 * method.
 */
#include "vehicles/AnimalOpmodeAI.h"

#include "platform/Describe.h"
#include "platform/Random.h"
#include "vehicles/AnimalMotor.h"

void AnimalOpmodeAI::ThreatDetected() {
    AnimalMotor* motor = FromAnimalMotor.Get();
    if (!motor) return;
    motor->Opmode = 1;
    Invoke("StopFleeing", static_cast<float>(Random::RangeInclusive(8, 15)));
}

void AnimalOpmodeAI::StopFleeing() {
    if (AnimalMotor* motor = FromAnimalMotor.Get()) motor->Opmode = 0;
}

void AnimalOpmodeAI::Describe(TypeInfo<AnimalOpmodeAI>& t) {
    t.Field("FromAnimalMotor", &AnimalOpmodeAI::FromAnimalMotor);
    t.Method("ThreatDetected", &AnimalOpmodeAI::ThreatDetected).Method("StopFleeing", &AnimalOpmodeAI::StopFleeing);
}

REGISTER_COMPONENT(AnimalOpmodeAI);
