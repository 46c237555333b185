#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// The map view's legend: the player's aircraft icon, kept over him every 0.2 s while the map is open
// and he flies, the red crosshair on the map target, and the map's squad button. Drawing the map is
// the map camera's.
class MapLegendUI : public Component {
public:
    static MapLegendUI* Instance;

    ObjectRef PlayerAircraftIcon;
    ObjectRef TargetCrosshairRed;

    void OnCreate() override;
    void OnDestroy() override;

    void MapOn();
    void MapOff();
    void TargetCrosshairRedUpdate(Vector3 targetpos);
    void SoldierCommand();
    void PlayerAircraftIconUpdate();
    Routine PlayerAircraftIconTimer();

    static void Describe(TypeInfo<MapLegendUI>& t);
};
