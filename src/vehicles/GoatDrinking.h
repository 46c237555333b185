#pragma once
#include "platform/Component.h"

// Marks a goat's drinking place in the animal scenes; it has no fields or behaviour.
class GoatDrinking : public Component {
public:
    static void Describe(TypeInfo<GoatDrinking>& t);
};
