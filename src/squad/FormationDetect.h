#pragma once
#include "platform/Component.h"

class FormationAI;
class FormationStats;

// A formation's sensor: the enemies of its side that enter it, and the player when he is one,
// go on its brain's target list once each.
class FormationDetect : public Component {
public:
    Ref<FormationStats> FromFormationStats;
    Ref<FormationAI> FromFormationAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<FormationDetect>& t);
};
