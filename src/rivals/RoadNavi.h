#pragma once
#include "platform/Component.h"

class AudioSource;
class RoadControl;
class TankAI;
class TankControl;
class TankMotor;

// A vehicle's road driver: at its start it takes the last road node within 50 m and faces the
// vehicle towards it; every second it renews the heading, steps on to a next node once within
// 10 m (a tanker into a truck terminal's branch, and at a border only where its side may cross),
// backs up a stuck vehicle, hands the vehicle back to the pool far from the player and, near him,
// may play the car radio. The vehicle's motor does the pushing. Civilian traffic joins the
// traffic pool's list and drives without its brain, as does any unarmed vehicle on the road.
class RoadNavi : public Component {
public:
    bool Civilian = false;                     // civilian traffic of the vehicle pool
    bool MilitaryPickupAPC = false;            // seats its riflemen at start
    Ref<RoadControl> RoadwaypointFront;        // the node it drives to
    Ref<RoadControl> RoadwaypointRear;         // the node it came from
    bool StartRoadWaypointFound = false;       // the motor pushes only after it
    Ref<TankControl> RefTankControl;
    Ref<TankMotor> RefTankMotor;               // the control's when not set
    Ref<TankAI> RefTankAI;                     // the control's when not set
    float Speed = 0.f;                         // m/s at the last heading update
    bool IgnoreBorderCrossing = false;         // the border rules were passed in this pass
    Ref<AudioSource> CarSpeakerAudioSource;    // the car radio, or none

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();                       // every 1 s
    Routine MusicTimer();                      // every 4 s while its radio holds the music's slot
    void CheckRoadWaypoint();
    void SetNewDirection();
    void SelectWaypoint();
    void CheckPlayerDistance();
    void CheckForAnyRoadWaypointNear();

    static void Describe(TypeInfo<RoadNavi>& t);

private:
    // The border rules at a crossing front node: whether this vehicle may drive into the node's land.
    bool MayCross(const RoadControl& border) const;
    Transform& Body();
};
