/*
 * Registers the marker component; Describe stays empty because there is nothing to list.
 */
#include "vehicles/AnimalGrassWater.h"

#include "platform/Describe.h"

void AnimalGrassWater::Describe(TypeInfo<AnimalGrassWater>&) {}

REGISTER_COMPONENT(AnimalGrassWater);
