#pragma once
#include <vector>

#include "platform/Component.h"

// A warship's brain: its sensors, its targets and the helm it gives the motor. What is here is what
// the ship and its motor read; the choosing of targets and the sensors' pulses are still to come.
class IroncladAI : public Component {
public:
    ObjectRef ShipDetect;                          // the ship sensor's object
    std::vector<ObjectRef> EnemyShipsNear;
    ObjectRef TargetMain;                          // the ship target, none without one
    bool LeftCollision = false, RightCollision = false;   // a bow feeler touches land

    static void Describe(TypeInfo<IroncladAI>& t);
};
