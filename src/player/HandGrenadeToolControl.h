#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// The player's throwing arm: charges a throw while a throw button is held and, on release, throws
// the side's hand grenade, a molotov, the side's anti-tank grenade or the satchel charge from his
// head, 40 degrees above his line of sight. The buttons' cooldowns and visibility are the HUD's.
class HandGrenadeToolControl : public Component {
public:
    static HandGrenadeToolControl* Instance;

    float GrenadeThrowForce = 0.f;             // 0.4 at the press, growing while held
    TemplateRef MolotovPrefab, StickGrenadeFINPrefab, SatchelChargeATGrenadeFINPrefab,
        SatchelChargeBlocksATGrenadeFINPrefab, RGD33GrenadeRUSPrefab, RPG40ATGrenadeRUSPrefab;
    ObjectRef Grenade;                         // the object thrown last

    void OnCreate() override;
    void OnDestroy() override;

    void GrenadeButtonDown();
    void GrenadeButtonUp();
    void GrenadeButtonUpMolotov();
    void ATGrenadeButtonUp();
    void ATGrenadeSpecialButtonUp();           // the Soviet side throws nothing

    Routine ThrowForceTimer();

    static void Describe(TypeInfo<HandGrenadeToolControl>& t);

private:
    void Release();
    void Throw(const TemplateRef& source, bool molotov);
};
