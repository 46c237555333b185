#pragma once
#include "platform/Component.h"

class OfficerAI;

// An officer's rammer: 25 from a soldier of the other side, 25 from the player when he is of the
// other side. Swinging it is the officer's.
class RammerToolDmgCol : public Component {
public:
    Ref<OfficerAI> FromOfficerAI;

    void OnCollisionEnter(const Collision& collision) override;

    static void Describe(TypeInfo<RammerToolDmgCol>& t);
};
