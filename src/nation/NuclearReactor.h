#pragma once
#include "platform/Component.h"

class DestructionControl;

// The reactor building: its destruction component (whose reactor flag starts the meltdown when the
// building is first damaged) and the warning light the meltdown switches on.
class NuclearReactor : public Component {
public:
    Ref<DestructionControl> RefDestructionControl;
    ObjectRef MeltdownLineLight;
    float HP = 100.f;

    static void Describe(TypeInfo<NuclearReactor>& t);
};
