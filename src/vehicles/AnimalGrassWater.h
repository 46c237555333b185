#pragma once
#include "platform/Component.h"

// Marks a wild animal's grazing and water place in the animal scenes; it has no fields or behaviour.
class AnimalGrassWater : public Component {
public:
    static void Describe(TypeInfo<AnimalGrassWater>& t);
};
