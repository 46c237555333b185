#pragma once
#include "platform/Component.h"

class OfficerAI;

// The trigger sensor of an officer's brain, on a child object of the officer; the brain switches it
// on for one physics step in a pulse. Enemies it meets go to the brain's Targets; a gun, mortar or
// rocket battery gives a gunnery officer a free crew post (an unmanned enemy piece is captured for
// his side), and a free machine gun takes any officer.
class OfficerDetect : public Component {
public:
    Ref<OfficerAI> FromOfficerAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<OfficerDetect>& t);

private:
    Object& Officer();                         // the sensor's parent
    void TakeMachineGun(Object& gun, OfficerAI& brain);
};
