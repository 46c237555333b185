#pragma once
#include "platform/Component.h"

// A gun's shell in flight: whether the player fired it, so that its hits and kills count as his.
// Its flight, hits and blast are the artillery's.
class CannonProjectile : public Component {
public:
    bool ShotByPlayer = false;                 // handed on to its blast

    static void Describe(TypeInfo<CannonProjectile>& t);
};
