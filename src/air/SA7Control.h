#pragma once
#include "platform/Component.h"

// The seeker of the shoulder-launched missile launcher: twice a second while the launcher is in
// the player's hands it drops its lock and looks ahead for 0.1 s, locking on each aircraft it
// touches (the last one wins, friend or foe); the HUD's fire button shows while it holds one.
class SA7Control : public Component {
public:
    ObjectRef TargetLocked;                    // the aircraft held, or none
    ObjectRef IRLockDetect;                    // the sensor ahead of the launcher, normally off
    bool IRLockedOnATarget = false;

    void OnEnable() override;

    Routine MainTimer();                       // every 0.5 s while the launcher is held
    void IRSeekerLock(Object* target);
    void IRSeekerLockLost();
    void IRLockDetectAircraftInFrontCheck();
    void IRLockDetectDisable();

    static void Describe(TypeInfo<SA7Control>& t);
};
