#pragma once
#include "platform/Component.h"

// The player's sabre: the charge of his swing, which the sabre's hit collider reads. The swing
// itself, its sounds and the collider's switching come with the hand weapons.
class SaberToolControl : public Component {
public:
    float StrikingForce = 1.f;                 // 0.5 .. 1.5

    static void Describe(TypeInfo<SaberToolControl>& t);
};
