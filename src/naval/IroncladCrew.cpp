#include "naval/IroncladCrew.h"

#include "platform/Describe.h"

// Spawning the crew and landing the carried soldiers come with the crews' own step.
void IroncladCrew::CrewSetup() {}
void IroncladCrew::DisembarkSoldiers() {}

void IroncladCrew::Describe(TypeInfo<IroncladCrew>& t) {
    t.Field("SoldierPositions", &IroncladCrew::SoldierPositions);
    t.Method("CrewSetup", &IroncladCrew::CrewSetup).Method("DisembarkSoldiers", &IroncladCrew::DisembarkSoldiers);
}

REGISTER_COMPONENT(IroncladCrew);
