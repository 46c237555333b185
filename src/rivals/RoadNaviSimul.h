#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class RoadControl;

// A marker the scene data puts on the road graph, travelling it node to node as a convoy does
// until the player first comes within 400 m; from then on it stands for good. It fights, tests
// and spawns nothing on its way; what it shows is what its object carries. Unlike a convoy's,
// its hops grow longer with SpeedkmH and have no floor.
class RoadNaviSimul : public Component {
public:
    Ref<RoadControl> RoadwaypointFront;        // where it travels to
    Ref<RoadControl> RoadwaypointRear;         // where it came from
    bool StartRoadWaypointFound = false;       // a node lay within 40 m at the start
    float SpeedkmH = 20.f;                     // only the hop delay reads it
    float PlayerDistSqr = 0.f;                 // m², every second
    bool ForcesSpawned = false;                // the player has come within 400 m
    ObjectRef Vehicle;                         // the last vehicle of the massive attack

    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();                       // every second
    void CheckRoadWaypoint();
    void CheckForAnyRoadWaypointNear();
    void SetNewDirection();
    void SelectWaypoint();
    void MoveToNextRoadWaypoint();             // one hop; a delayed call by name
    void CheckPlayerDistance();
    // Rebel pickups on the road nodes 200 to 500 m round the player. No rule of the game calls it.
    void SpawnMassiveVehicleInvasion();

    static void Describe(TypeInfo<RoadNaviSimul>& t);
};
