#pragma once
#include "platform/Component.h"

class OfficerAI;
class OfficerCommandAI;

// The command sensor of an officer, switched on for a moment at each pass of his command brain:
// every soldier of his side it finds who is free (no officer's yet, no enemy seen by him, alive and
// not a high-rank officer) comes under his command, for good.
class OfficerCommandDetect : public Component {
public:
    Ref<OfficerAI> RefOfficerAI;
    Ref<OfficerCommandAI> RefOfficerCommandAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<OfficerCommandDetect>& t);
};
