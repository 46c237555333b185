#pragma once
#include "platform/Component.h"

// The motorcycle's front wheel turns with the right stick, 25 degrees to a side.
class BMWR75Control : public Component {
public:
    ObjectRef FrontWheel;

    void OnFrame() override;

    static void Describe(TypeInfo<BMWR75Control>& t);
};
