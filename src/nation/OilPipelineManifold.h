#pragma once
#include "platform/Component.h"

class OilTank;

// A pipeline hub, oil or water by its template: connected while a pumping station of its kind is
// in reach (a water hub needs a connected one, and takes over its reservoir), and marking the
// unconnected wells near it. It rechecks every 2 s, and stops connecting once damaged.
class OilPipelineManifold : public Component {
public:
    bool PrePlaced = false;                    // no construction crew
    bool WaterManifold = false;
    bool Damaged = false;
    bool PlayerNear = false;
    float Range = 0.f;                         // panel reach, metres
    float MinimumDistanceToNetworkSqr = 200.f; // link reach, metres (compared squared)
    bool ConnectedToNetwork = false;
    bool ConnectedToWaterNetwork = false;
    Ref<OilTank> ConnectedWaterReservoir;      // kept once taken over

    void OnStart() override;
    void FireConstructionWorkers();

    Routine MainTimer();

    static void Describe(TypeInfo<OilPipelineManifold>& t);

private:
    void MarkWellsNear();
    void OilStationTest();
    void WaterStationTest();
};
