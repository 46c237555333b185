#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

class SoldierMotor;

// One airport: standing at its entrance opens the flights panel (flights arrive there too), and a
// civil airport's waiting passengers step out as tourists when the player first comes within 150 m
// and are switched off and on with his distance. A military airbase has the panel but no passengers.
class AirportControl : public Component {
public:
    bool PlayerNear = false;                   // at the entrance at the last check
    bool PlayerInArea = false;                 // within 150 m at the last check
    bool MilitaryAirbase = false;
    float Range = 20.f;                        // metres, the entrance's reach
    int Region = 0;                            // home-nation region 0, 1 or 2; -1 abroad
    ObjectRef EntryPos;
    std::string AirportName;
    ObjectRef RoadWaypointAtAirport;           // the tourist convoys' node
    int TouristsSimulated = 0;                 // passengers not yet made
    std::vector<Ref<SoldierMotor>> TouristsSpawned, TouristsSpawnedDisabled;
    std::vector<ObjectRef> TouristSpawnPositions;

    void OnStart() override;
    Routine MainTimer();                       // every 2 s

    void CheckPlayerNear();
    void CheckPlayerInArea();
    void TouristSpawn();
    void SpawnSimulatedTourists();
    void EnableTourists();
    void DisableTourists();

    static void Describe(TypeInfo<AirportControl>& t);
};
