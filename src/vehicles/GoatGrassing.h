#pragma once
#include "platform/Component.h"

// Marks a goat's grazing place in the animal scenes; it has no fields or behaviour.
class GoatGrassing : public Component {
public:
    static void Describe(TypeInfo<GoatGrassing>& t);
};
