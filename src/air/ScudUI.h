#pragma once
#include "platform/Component.h"

// The ballistic-missile launcher's buttons: the launcher panel's (fire, target, ramp, warhead) for
// the launcher the player entered, and the map view's distant strike by a launcher from the list.
class ScudUI : public Component {
public:
    static ScudUI* Instance;
    static constexpr float DistantReloadSeconds = 60.f;

    ObjectRef DistantScudFireButton;           // shown once a distant strike is prepared

    void OnCreate() override;
    void OnDestroy() override;

    void FireScudMissile();
    void SetScudTargetCoords();
    void RaiseMissileRamp();
    void LowerMissileRamp();
    void ChangeMissileType();
    void DistantScudStrikeMapClick();
    void DistantScudFireMapClick();
    void SetScudMapTargettingOn();
    void DistantScudReloadOver();

    static void Describe(TypeInfo<ScudUI>& t);
};
