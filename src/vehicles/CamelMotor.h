#pragma once
#include "platform/Component.h"

// An ambient camel: wanders, follows the player or the object the scene names, as its op mode
// says; ridden, it goes by the left stick and the rider's model walks with it.
class CamelMotor : public Component {
public:
    bool PlayerRiding = false;         // the stick drives it instead of its op mode
    bool NearPlayer = false;           // following, it is near him and only wanders
    float IdleSpeedMin = 40.f;         // a drawn speed at or below it stands the animal still
    float IdleSpeedMax = 100.f;
    float SpeedCurrent = 0.f;
    float IdleRotationSpeed = 0.f;     // hundreds of degrees a second
    int Opmode = 0;                    // 0 wander, 1 follow the player, 10 the target
    ObjectRef WaterMarkerDetected;
    ObjectRef TargetToFollow;          // op mode 10

    void OnEnable() override;
    void OnFrame() override;
    Routine IdleSpeedTimer();

    static void Describe(TypeInfo<CamelMotor>& t);
};
