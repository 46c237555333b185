#pragma once
#include "platform/Component.h"

class OilField;
class WaterField;

// A pump jack over a struck field, oil or water. It registers with its store's registry at start;
// finding its network, producing and leaving barrels come with the wells' own work.
class OilWell : public Component {
public:
    bool WaterWell = false;
    bool Damaged = false;
    bool ExplorationWell = false;              // built from an exploration rig
    Ref<OilField> RefOilField;
    Ref<WaterField> RefWaterField;
    bool ConnectedToNetwork = false;
    bool ConnectedToOilTruckTerminal = false;
    bool ConnectedToWaterNetwork = false;      // a water well: a water station in reach
    bool OilHubNear = false, WaterHubNear = false;   // set by a hub in reach, never cleared
    float Production = 10.f;                   // oil of the last 10 s step
    float ProductionLifetime = 0.f;

    void OnStart() override;

    static void Describe(TypeInfo<OilWell>& t);
};
