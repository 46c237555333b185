#pragma once
#include <string>

#include "platform/Component.h"

class OilDrillingRig;
class OilPipelineManifold;
class OilPumpingStation;
class OilTank;
class OilTruckTerminal;
class OilWell;
class PivotIrrigationControl;

// The facility link every oil and water facility carries beside its own component: the panel reads
// its name, kind and power and asks it whether the facility is connected, and destruction reaches
// the facility through it. Every field is the template's; nothing changes them in play.
class OilInfrastructure : public Component {
public:
    std::string Name;
    int Type = 0;                              // 1 station, 2 manifold, 3 well, 4 rig, 5 always, 6 pivot farm, 7 never, 8 truck terminal
    float HP = 100.f;                          // kept for the scene data
    float Power = 0.f;                         // shown on the rig screen
    Ref<OilPumpingStation> RefOilPumpingStation;
    Ref<OilPipelineManifold> RefOilPipelineManifold;
    Ref<OilWell> RefOilWell;
    Ref<OilDrillingRig> RefOilDrillingRig;
    Ref<OilTank> RefOilTank;
    Ref<OilTruckTerminal> RefOilTruckTerminal;
    Ref<PivotIrrigationControl> RefPivotIrrigationControl;

    // Marks damaged the first facility set, in the order station, manifold, well, rig, tank,
    // truck terminal, pivot farm.
    void DestructionDamage();
    // Whether the facility counts as connected, from its flags as they stand.
    bool CheckStatus() const;

    // The near-panel rule every facility with a panel follows on its checks: strictly inside
    // `range` the player is near and, with the active slot empty, this facility takes it and shows
    // the oil panel; on leaving, the panel goes and the slot is freed if this facility holds it.
    // Says which of the two happened at this check, for a facility with panels of its own.
    enum class Near { Unchanged, TookPanel, Left };
    static Near CheckPlayerNear(const Component& facility, float range, bool& playerNear);
    // Whether the player stands strictly within `range` of the point.
    static bool PlayerWithin(const Vector3& at, float range);

    static void Describe(TypeInfo<OilInfrastructure>& t);
};
