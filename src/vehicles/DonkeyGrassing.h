#pragma once
#include "platform/Component.h"

// Marks a donkey's grazing place in the animal scenes; it has no fields or behaviour.
class DonkeyGrassing : public Component {
public:
    static void Describe(TypeInfo<DonkeyGrassing>& t);
};
