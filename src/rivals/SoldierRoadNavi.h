#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class RoadControl;
class SoldierMotor;

// A pedestrian's walk along the road graph: from the node nearest his start he is led node to node
// for up to three minutes, then put back where the walk began, sooner once he is far from home and
// nobody sees him. His body decides when a walk starts and does the walking; this only sets his
// heading and ends the walk.
class SoldierRoadNavi : public Component {
public:
    Ref<RoadControl> RoadwaypointFront;        // the node he walks to
    Ref<RoadControl> RoadwaypointRear;         // the node he came from
    bool StartRoadWaypointFound = false;
    Vector3 StartPosition{0.f};
    bool StartPositionSet = false;             // a walk is under way
    float TimeSpentInRoadNaviMode = 0.f;       // whole seconds walked
    Ref<SoldierMotor> RefSoldierMotor;
    float DistanceToHomeSqr = 0.f;

    // A body of the desert traffic pool starts its timer afresh each time it is enabled.
    void OnEnable() override;

    // Begins a walk from the nearest road within 50 m; a shopkeeper stays at his shop.
    void StartTrafficMode();
    // Ends the walk and puts him back where it began.
    void StopTrafficMode();
    void ResidentRoadNaviUpdate();
    void CheckRoadWaypoint();
    void SetNewDirection();
    void SelectWaypoint();
    void CheckHomeDistance();
    void CheckForAnyRoadWaypointNear();

    Routine MainTimer();                       // every 1 s

    static void Describe(TypeInfo<SoldierRoadNavi>& t);

private:
    bool SeenByACamera() const;
};
