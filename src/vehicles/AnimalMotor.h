#pragma once
#include "platform/Component.h"

// A wild animal of the land: wanders, flees when its brain says so, walks to water or stands.
// Every force is scaled by SpeedFactor, which the scene sets: left at 0 it never moves.
class AnimalMotor : public Component {
public:
    float SpeedMinPct = 40.f;          // an absolute speed despite its name
    float SpeedMax = 100.f;            // fleeing runs at 0.9 to 1 of it
    float SpeedCurrent = 0.f;
    float MoveActivity = 0.2f;         // chance a wander cycle moves
    float SpeedFactor = 0.f;
    float RotationSpeed = 0.f;         // hundreds of degrees a second
    float RotationSpeedFactor = 1.f;
    int Opmode = 0;                    // 0 wander, 1 flee, 3 to water, 4 stand
    float MotorTimerSeconds = 4.f;
    ObjectRef WaterMarkerDetected;

    void OnEnable() override;
    void OnFrame() override;
    Routine IdleSpeedTimer();

    static void Describe(TypeInfo<AnimalMotor>& t);
};
