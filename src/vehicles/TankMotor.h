#pragma once
#include "platform/Component.h"

class MeshRenderer;

// A vehicle's drive. Driving itself is the vehicle subsystem's; others ask who drives it and
// whether its body is seen.
class TankMotor : public Component {
public:
    bool PlayerDriving = false;        // such a vehicle never counts as near the driving player
    Ref<MeshRenderer> TankMainMeshRend;   // the vehicle's body

    static void Describe(TypeInfo<TankMotor>& t);
};
