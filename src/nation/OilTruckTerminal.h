#pragma once
#include <vector>

#include "platform/Component.h"

class MeshRenderer;
class OilWell;
class RoadControl;
class SoldierMotor;

// A truck loading terminal for oil wells the pipeline does not reach: every such well within
// MaxRangeToWells is hooked for good and pumps at the truck rate. It hooks its own access road into
// the road graph, keeps a tanker driving the roads and puts it back at its bay out of the player's
// sight, and stations three oil workers.
class OilTruckTerminal : public Component {
public:
    bool PlayerNear = false;
    float Range = 0.f;                         // panel reach, metres
    bool Operating = false;                    // a well is hooked
    bool Damaged = false;                      // hooks no further wells
    int Region = 0;
    float MaxRangeToWells = 300.f;             // metres
    std::vector<Ref<OilWell>> OilWellsConnected;
    std::vector<Ref<SoldierMotor>> OilWorkers;
    std::vector<ObjectRef> OilWorkerPositions; // posts 0 to 2
    bool WorkersSpawned = false;
    std::vector<ObjectRef> OilTruckFillPositions;   // 0 is the loading bay
    ObjectRef OilTankerTruck;
    float TimeSinceTruckLeft = 0.f;            // seconds since it was last put at the bay
    Ref<MeshRenderer> RefMeshRenderer;         // the terminal's own model, for the view test
    bool RoadConnected = false;                // a road node stood within 300 m at start
    Ref<RoadControl> RefTerminalRoadControl;   // on the terminal's own road, never a candidate
    Ref<RoadControl> RefRoadControl;           // the access node
    Ref<RoadControl> RefFarNorthRoadControl;   // the spare way out when no road is near
    std::vector<Ref<RoadControl>> RoadWaypointsConsidered;
    float RoadDistanceSqr = 1e9f;
    ObjectRef OilWorker;                       // the worker made last

    void OnStart() override;

    Routine MainTimer();                       // every 2 s
    void CheckOilWells();
    void CheckTanker();
    void SpawnTanker();
    void DelaySpawnAnotherTanker();
    void WorkersSpawnedDelayed();
    void FireConstructionWorkers();
    // Whether the terminal takes part in the oil network: a well is hooked.
    bool Connected() const;

    static void Describe(TypeInfo<OilTruckTerminal>& t);

private:
    void ConnectRoad();
    void SpawnOilWorkers();
    void ReturnTankerToBay();
};
