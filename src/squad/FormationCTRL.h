#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"

class FormationAI;
class FormationMotor;

// A formation's distance switch: while it rests (the player went beyond 700 m) it looks every 8 s
// and wakes the body, the brain and its sensor once he is nearer.
class FormationCTRL : public Component {
public:
    Ref<FormationAI> FromFormationAI;
    Ref<FormationMotor> FromFormationMotor;
    bool Disabled = false;                     // at rest

    Routine MainTimer();

    static void Describe(TypeInfo<FormationCTRL>& t);
};
