#pragma once
#include <vector>

#include "platform/Component.h"

class SoldierMotor;
class TankControl;

// A police station: keeps the justice ministry's quota of cars and officers alive round itself,
// tops them up from the templates and pulls strays back. Every 10 s it also switches its two
// folders on while the player is within 400 m (once, on entry) and off on every pass outside, so
// the quota holds whether or not he is near.
class PoliceStationControl : public Component {
public:
    std::vector<Ref<TankControl>> PoliceCars;
    std::vector<Ref<SoldierMotor>> PoliceOfficers;
    float VehiclePatrolRange = 0.f;            // metres round the station, cars and officers alike
    bool PlayerInArea = false;
    ObjectRef CarSpawnPos;                     // cars are placed and recalled here
    ObjectRef ExitPos;                         // officers are placed and recalled here
    ObjectRef PoliceCar, PoliceOfficer;        // placed last
    ObjectRef PoliceCarFolder, PoliceOfficerFolder;

    void OnStart() override;

    Routine MainTimer();                       // every 10 s
    void CheckPlayerInArea();
    void ActivatePoliceCarsAndOfficers();
    void DeactivatePoliceCarsAndOfficers();
    void UpdatePoliceCars();
    void SpawnPoliceCars();
    void UpdatePoliceOfficers();
    void SpawnPoliceOfficers();

    static void Describe(TypeInfo<PoliceStationControl>& t);
};
