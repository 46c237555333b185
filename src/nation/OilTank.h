#pragma once
#include "platform/Component.h"

// An oil tank or, with its water flag, a water reservoir. A reservoir holds real stock: water wells
// fill it, irrigation farms draw from it, and its surface rises with the level; every 2 s it also
// follows the near-panel rule and is cut back to its capacity.
class OilTank : public Component {
public:
    bool Damaged = false;                      // set by its link when wrecked; nothing reads it
    bool PrePlaced = false;                    // no construction crew
    bool WaterReservoir = false;
    float OilStored = 0.f;                     // declared for oil tanks; unused
    float WaterStored = 0.f;
    float WaterMaxCapacity = 10000.f;
    bool PlayerNear = false;
    float Range = 0.f;                         // panel reach, metres
    ObjectRef WaterMesh;                       // the water surface inside
    bool ConnectedToWaterNetwork = false;      // the scene data's: farms draw only from such a one

    void OnStart() override;

    void WaterReservoirWaterLevelUpdate();
    void LayOffConstructionWorkers();

    Routine MainTimer();

    static void Describe(TypeInfo<OilTank>& t);
};
