#pragma once
#include "platform/Component.h"

// A donkey of the land: wanders, follows the player, walks to water or stands, as the scene
// sets its op mode; ridden, it goes by the left stick.
class DonkeyMotor : public Component {
public:
    bool PlayerRiding = false;         // the stick drives it instead of its op mode
    bool NearPlayer = false;           // following, it is near him and only wanders
    float IdleSpeedMin = 70.f;         // a drawn speed at or below it stands the animal still
    float IdleSpeedMax = 100.f;
    float IdleSpeedCurrent = 0.f;
    float IdleRotationSpeed = 0.f;     // hundreds of degrees a second
    int Opmode = 0;                    // 0 wander, 1 follow the player, 3 to water, 4 stand
    ObjectRef WaterMarkerDetected;

    void OnEnable() override;
    void OnFrame() override;
    Routine IdleSpeedTimer();

    static void Describe(TypeInfo<DonkeyMotor>& t);
};
