#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// One ballistic-missile launcher's target. Its launch and the missile's flight are the air war's.
class ScudControl : public Component {
public:
    Vector3 TargetCoordinates{0.f};
    bool TargetCoordinatesSet = false;

    static void Describe(TypeInfo<ScudControl>& t);
};
