#pragma once
#include "platform/Component.h"

// Marks a donkey's sheet in the animal scenes; it has no fields or behaviour.
class DonkeyStats : public Component {
public:
    static void Describe(TypeInfo<DonkeyStats>& t);
};
