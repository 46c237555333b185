#pragma once
#include <vector>

#include "platform/Component.h"

class IroncladMotor;

// A warship's brain. It keeps the enemy ships its sensor has seen and picks the ship target from
// them, holds the enemy soldiers the land sensor found, and every 1 to 3 s gives the motor its helm
// from the bow feelers or a wander.
class IroncladAI : public Component {
public:
    Ref<IroncladMotor> RefIroncladMotor;
    ObjectRef ShipDetect;                          // the ship sensor's object
    bool LeftCollision = false, RightCollision = false;   // a bow feeler touches land
    ObjectRef LandTargetDetect;                    // the land sensor, pulsed
    std::vector<ObjectRef> EnemyShipsNear;         // in the order they were seen
    std::vector<ObjectRef> TargetsToRemove;
    float TargetRemovalRange = 800.f;
    ObjectRef TargetMain;                          // the ship target, none without one
    float TargetMainDistanceSqr = 0.f;             // when it was chosen
    std::vector<ObjectRef> EnemySoldiersNear;      // on shore, from the latest pulse

    void OnStart() override;

    Routine MainTimer();
    Routine TargetingTimer();

    // The first seen ship within range and afloat becomes the target; those out of range or
    // destroyed before it leave the list, those after it are not looked at.
    void TargetSelection();
    void ShipNavUpdate();

    static void Describe(TypeInfo<IroncladAI>& t);

private:
    void DropLostTarget();
};
