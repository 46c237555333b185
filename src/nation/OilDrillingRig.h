#pragma once
#include <vector>

#include "platform/Component.h"

class DrillBitControl;
class DrillBitProximityControl;
class OilField;
class RotatorGeneric;
class SoldierMotor;
class WaterField;

// A drilling rig prospecting for the hidden fields: every 2 s it lowers its bit, now and then its
// short-lived sensor reads a field close by as shale, and when the bit enters a field the rig stops,
// announces the find and spills the field until the player builds a pump jack over it, drills on
// or caps it. Exploration rigs are fast with a small crew; production rigs slower with a larger.
class OilDrillingRig : public Component {
public:
    bool Damaged = false;                      // set by its link when wrecked: no drilling, no spill
    int Region = 0;
    bool Drilling = false;
    bool PlayerNear = false;
    float Range = 0.f;                         // panel reach, metres
    bool ConnectedToNetwork = false;           // set at start: a rig shows as connected
    Ref<DrillBitControl> RefDrillBitConrol;
    Ref<DrillBitProximityControl> RefDrillBitProximityConrol;   // the sensor, normally off
    bool ProductionDrillRig = false;           // else an exploration rig
    std::vector<Ref<SoldierMotor>> OilWorkers;
    std::vector<ObjectRef> OilWorkerPositions; // crew spots 0 to 3
    ObjectRef OilWorker;
    ObjectRef OilWorkerVehicle;
    Vector3 OilWorkerVehiclePos{0.f};
    bool WorkersSpawned = false;
    Ref<OilField> RefOilFieldHit;
    Ref<WaterField> RefWaterFieldHit;
    float Depth = 0.f;                         // minus the bit's world height
    int RockType = 0;                          // 0 sand, 1 sandstone, 2 quartzite, 3 granite, 4 shale
    float SandDepth = 0.f;
    float ProductionWasted = 0.f;              // spilled at the last step over a strike
    Ref<RotatorGeneric> DrillRotator;
    ObjectRef OilFountainParticles, WaterFountainParticles;
    bool PrePlaced = false;                    // no construction crew, no oil crew, no truck

    void OnStart() override;

    void OilFieldDetected(OilField& field);
    void WaterFieldDetected(WaterField& field);
    void OilFieldNear(OilField& field);
    void WaterFieldNear(WaterField& field);
    void StartDrilling();
    void StopDrilling();
    void ProximityDrillBitDeactivate();
    // Leaves the registry and the game with its crew; its truck goes unless the player drives it.
    void SelfDestruct();
    void CheckWorkers();
    void SetRegion();
    void SpawnOilWorkers();
    void SpawnWorkerVehicle();
    void DrillingProcessUpdate();
    void CheckPlayerNear();
    void FireConstructionWorkers();
    void WorkersSpawnedDelayed();
    void RockTypeRandomUpdate();

    Routine MainTimer();

    static void Describe(TypeInfo<OilDrillingRig>& t);

private:
    void Spill();
    void SetDrilling(bool on);
};
