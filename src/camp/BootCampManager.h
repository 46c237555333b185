#pragma once
#include "platform/Component.h"

// The boot camp's ranges: how many target dummies the player has hit.
class BootCampManager : public Component {
public:
    static BootCampManager* Instance;

    int ShootingRangeTargetsHit = 0;
    int ArtilleryRangeTargetsHit = 0;          // dummies struck by his guns' projectiles

    void OnCreate() override;
    void OnDestroy() override;

    void CheckBootCampProgress();              // empty: the ranges keep no progress beyond the count

    static void Describe(TypeInfo<BootCampManager>& t);
};
