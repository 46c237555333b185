#pragma once
#include "platform/Component.h"

class OilTank;

// A pumping station, oil or water by its template. An oil station is a network node by itself; a
// water station feeds the nearest reservoir or, not being at a source itself, the reservoir of a
// neighbouring station. Each adds its pipe run to the refinery to the ministry's total once.
class OilPumpingStation : public Component {
public:
    bool Preplaced = false;                    // no construction crew
    bool WaterPumpingStation = false;
    bool Damaged = false;
    bool PlayerNear = false;
    float Range = 0.f;                         // panel reach, metres
    float MinimumDistanceToNetworkSqr = 400.f; // station to station, metres (compared squared)
    bool ConnectedToWaterNetwork = false;      // placed at a source: the scene data's only
    bool AlwaysConnectedToNetwork = false;     // skips every reservoir search
    float Distance = 1e9f;                     // squared, to the reservoir of the last search
    Ref<OilTank> ConnectedWaterReservoir;

    void OnStart() override;
    void LayOffConstructionWorkers();

    Routine MainTimer();

    static void Describe(TypeInfo<OilPumpingStation>& t);

private:
    void NearestReservoirSearch();
    void ReservoirHandOver();
};
