#pragma once
#include "platform/Component.h"

// Marks an officer's object as walking on the common body: his movement is SoldierMotor's, steered
// by the states his brain (OfficerAI) sets, so this has no step of its own.
class OfficerMotor : public Component {
public:
    static void Describe(TypeInfo<OfficerMotor>& t);
};
