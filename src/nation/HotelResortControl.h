#pragma once
#include <vector>

#include "platform/Component.h"

class SoldierMotor;

// A resort hotel: its guests and staff come to life while the player is near (see HotelBody.h for
// the rules both kinds of hotel share).
class HotelResortControl : public Component {
public:
    int TouristsSimulated = 0;                 // guests not yet made
    std::vector<Ref<SoldierMotor>> TouristsSpawned, TouristsSpawnedDisabled;
    ObjectRef ExitPosition;                    // the door; may be unset
    std::vector<ObjectRef> TouristSpawnPositions;
    int WorkersSimulated = 0;                  // staff not yet made
    std::vector<Ref<SoldierMotor>> WorkersSpawned, WorkersSpawnedDisabled;
    ObjectRef Worker;                          // the staff member made last
    std::vector<ObjectRef> ElevatorPositions;  // kept for the scene data; nothing reads it
    std::vector<ObjectRef> BarPositions;       // where bar staff stand; may be empty
    ObjectRef ReceptionPosition;               // may be unset
    bool PlayerInArea = false;                 // within 125 m at the last check

    void OnStart() override;
    Routine MainTimer();                       // every 5 s

    void CheckPlayerInArea();
    void SpawnSimulatedTourists();
    void TouristExitBuilding();
    void SpawnSimulatedWorkers();
    void SpawnMaleWorker();
    void SpawnFemaleWorker();
    void EnableTourists();
    void DisableTourists();
    void EnableWorkers();
    void DisableWorkers();

    static void Describe(TypeInfo<HotelResortControl>& t);
};
