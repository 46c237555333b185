#pragma once
#include <vector>

#include "platform/Component.h"

// A filling station: while the player is within 60 m an oil worker stands at it (a killed one is
// replaced), and within 12 m the vehicle he drives is filled up.
class GasStationControl : public Component {
public:
    bool Destroyed = false;
    ObjectRef OilWorkerSpawnPos;               // where the worker stands
    bool PlayerInArea = false;                 // within 60 m at the last check
    bool PlayerNear = false;                   // within 12 m
    std::vector<ObjectRef> OilWorkers;
    ObjectRef OilWorker;                       // the worker made last

    void OnEnable() override;

    Routine MainTimer();                       // every 3 s
    void CheckPlayerArea();
    void SpawnOilWorker();
    void CheckPlayerNear();
    void RefuelPlayerVehicle();

    static void Describe(TypeInfo<GasStationControl>& t);
};
