#pragma once
#include "platform/Component.h"

class HorseControl;
class RoadControl;

// A traffic camel's or cart's road driver: at its start it takes the last road node within 50 m as
// its goal; every second, while its body lives and the player does not ride it, it renews the
// heading, steps on to a next node once within 10 m, backs up a stuck body, and hands the body back
// to the camel pool far from the player. The horse body does the walking.
class RoadNaviCamel : public Component {
public:
    Ref<RoadControl> RoadwaypointFront;        // the node it walks to
    Ref<RoadControl> RoadwaypointRear;         // the node it came from
    bool StartRoadWaypointFound = false;
    Ref<HorseControl> RefHorseControl;
    float Speed = 0.f;                         // m/s at the last heading update

    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();                       // every 1 s
    void CheckRoadWaypoint();
    void SetNewDirection();
    void SelectWaypoint();
    void CheckPlayerDistance();

    static void Describe(TypeInfo<RoadNaviCamel>& t);
};
