#pragma once
#include "platform/Component.h"

// The shoulder-launched missile launcher's seeker: the aircraft it has locked on. The seeking
// itself is the air war's.
class SA7Control : public Component {
public:
    ObjectRef TargetLocked;                    // none until the seeker locks

    static void Describe(TypeInfo<SA7Control>& t);
};
