#pragma once
#include "platform/Component.h"

// Marks a donkey's load in the animal scenes; it has no fields or behaviour.
class DonkeyRes : public Component {
public:
    static void Describe(TypeInfo<DonkeyRes>& t);
};
