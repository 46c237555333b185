#pragma once
#include "platform/Component.h"

class RoadControl;
class TankControl;

// A vehicle's road driver: at its start it finds a road node within 50 m and faces the vehicle
// towards it; every second it renews the heading, steps on to a next node once within 10 m, backs
// up a stuck vehicle, and hands civilian traffic back to the pool far from the player. The
// vehicle's motor does the pushing. Civilian traffic joins the traffic pool's list and drives
// without its AI.
class RoadNavi : public Component {
public:
    bool Civilian = false;                     // civilian traffic: the speed limit always scales its push
    bool MilitaryPickupAPC = false;            // seats its riflemen at start
    Ref<RoadControl> RoadwaypointFront;        // the node it drives to
    Ref<RoadControl> RoadwaypointRear;         // the node it came from
    Ref<TankControl> RefTankControl;
    bool StartRoadWaypointFound = false;       // the motor pushes only after it
    float Speed = 0.f;                         // m/s at the last heading update

    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();                       // every 1 s
    void CheckRoadWaypoint();
    void SetNewDirection();
    void SelectWaypoint();
    void CheckPlayerDistance();

    static void Describe(TypeInfo<RoadNavi>& t);
};
