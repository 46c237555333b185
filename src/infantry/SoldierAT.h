#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// The anti-tank kit of an anti-tank rifleman, referenced by his brain (SoldierAI.RefSoldierAT): the
// rifle's ready flag and its shell. Firing is the brain's FireAT step.
class SoldierAT : public Component {
public:
    bool AntiTankGunIsReady = false;           // cleared by a shot, set again 6 s later; firing does not wait for it
    TemplateRef L39ProjectilePrefab;
    ObjectRef L39Projectile;                   // the last shell fired

    static void Describe(TypeInfo<SoldierAT>& t);
};
