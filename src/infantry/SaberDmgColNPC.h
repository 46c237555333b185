#pragma once
#include "platform/Component.h"

class CavalryAI;
class OfficerAI;

// An officer's or rider's sabre: 100 from a soldier of the other side, 50 from the player when he
// is of the other side. A blade without a wielder hurts nobody. Swinging it is the wielder's.
class SaberDmgColNPC : public Component {
public:
    Ref<OfficerAI> FromOfficerAI;              // one of the two wields it
    Ref<CavalryAI> FromCavalryAI;

    void OnCollisionEnter(const Collision& collision) override;

    static void Describe(TypeInfo<SaberDmgColNPC>& t);
};
