#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class OilField;
class OilTank;
class WaterField;

// A pump jack over a struck field, oil or water. Every 2 s it looks for the network it can deliver
// into and for the player; every 10 s it pumps its field by the field's pressure. An oil well off
// every network counts its output up and sets it down as barrels when the player comes by; a water
// well delivers through its pumping station into that station's reservoir.
class OilWell : public Component {
public:
    bool PrePlaced = false;                    // no construction crew
    bool WaterWell = false;
    bool Damaged = false;
    bool RebelControl = false;                 // seized by rebels; it pumps on all the same
    bool ExplorationWell = false;              // built from an exploration rig
    bool PlayerNear = false;
    float Range = 0.f;                         // panel reach, metres; ten times it the barrels'
    Ref<OilField> RefOilField;
    Ref<WaterField> RefWaterField;
    bool ConnectedToNetwork = false;
    bool ConnectedToRefineryTerminal = false;  // goes with ConnectedToNetwork
    bool ConnectedToOilTruckTerminal = false;
    bool ConnectedToWaterNetwork = false;      // a water well: a water station or hub in reach
    bool OilHubNear = false, WaterHubNear = false;   // set by a hub in reach, never cleared
    float Production = 10.f;                   // oil of the last 10 s step
    float ProductionLifetime = 0.f;
    float ProductionWater = 0.f, ProductionWaterLifetime = 0.f;
    float Pressure = 0.f;
    float ProducedBarrelsSimulated = 0.f;      // pumped off the network since he last came by
    TemplateRef OilBarrelPrefab;
    ObjectRef OilBarrel;                       // the barrel set down last
    std::vector<ObjectRef> OilBarrelsSpawned;
    Ref<OilTank> ConnectedWaterReservoir;
    float MinimumDistanceToNetworkSqr = 200.f; // metres, compared squared

    void OnStart() override;

    void CheckPlayerNear();
    void CheckPumpingStationNear();
    void CheckManifoldNear();
    void CheckWaterPumpingStationNear();
    void CheckWaterManifoldNear();
    void ProductionUpdate();
    void WaterProductionUpdate();
    void CheckPlayerArea();
    void SpawnOilBarrel();
    void LayOffConstructionWorkers();
    void PressureUpdate();
    void LoadOilField() {}

    Routine MainTimer();
    Routine ProductionTimer();

    static void Describe(TypeInfo<OilWell>& t);

private:
    bool InReach(const Component& other) const;
};
