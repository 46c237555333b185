#pragma once
#include "platform/Component.h"

// Marks a goat's sheet in the animal scenes; it has no fields or behaviour.
class GoatStats : public Component {
public:
    static void Describe(TypeInfo<GoatStats>& t);
};
