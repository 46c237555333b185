#pragma once
#include "platform/Component.h"

class RoadControl;
class TankControl;

// A vehicle's road driver: at its start it finds a road node within 50 m and faces the vehicle
// towards it, and from then on the vehicle's motor pushes it along. Civilian traffic joins the
// traffic pool's list and drives without its AI. Walking on from node to node and the pool's
// return are the road traffic's.
class RoadNavi : public Component {
public:
    bool Civilian = false;                     // civilian traffic: the speed limit always scales its push
    bool MilitaryPickupAPC = false;            // seats its riflemen at start
    Ref<RoadControl> RoadwaypointFront;        // the node it drives to
    Ref<TankControl> RefTankControl;
    bool StartRoadWaypointFound = false;       // the motor pushes only after it

    void OnStart() override;

    void SetNewDirection();

    static void Describe(TypeInfo<RoadNavi>& t);
};
