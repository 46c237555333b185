#pragma once
#include "platform/Component.h"

// An aircraft's hit points, as the welding torch and the ground see them. Its damage update, fuel,
// weapons and crew are the air war's.
class AirplaneControl : public Component {
public:
    float HP = 100.f;
    float DmgByplayer = 0.f;                   // damage of the player's shots; 50 or more credits him the kill

    static void Describe(TypeInfo<AirplaneControl>& t);
};
