#pragma once
#include "platform/Component.h"

class OfficerAI;

// A flag bearer's aura: the trigger sphere on a child of the bearer. Soldiers of his side and the
// player, when he plays that side, move a tenth faster inside it, and the player's command sphere
// reaches half as far again; the first bearer whose aura one enters is the one he keeps.
class FlagBearerRangeDetect : public Component {
public:
    Ref<OfficerAI> FromOfficerAI;              // the bearer's brain: its Faction gives the side

    static constexpr float SpeedInAura = 1.1f;
    static constexpr float CommandReachScale = 1.5f;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<FlagBearerRangeDetect>& t);

private:
    Object& Bearer();                          // the trigger's parent
    bool SideOne() const;
    bool OurSoldier(const Object& o) const;
    bool OurPlayer(const Object& o) const;
    void ShowPanel(bool shown) const;
};
