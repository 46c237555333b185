#pragma once
#include "platform/Component.h"

// A shell blast's damage trigger: whether the player set it off, so that it credits him. The damage
// it deals is the artillery's.
class CannonShellDmgCol : public Component {
public:
    bool ShotByPlayer = false;

    static void Describe(TypeInfo<CannonShellDmgCol>& t);
};
