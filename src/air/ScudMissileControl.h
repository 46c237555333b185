#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// The data sheet of a ballistic missile in flight: where it comes down and what it carries. The
// template gives the warhead; the launcher writes the target.
class ScudMissileControl : public Component {
public:
    Vector3 TargetCoordinates{0.f};
    int WarheadType = 0;                       // 0 standard, 2 "ChemX", 3 "CloudX"

    static void Describe(TypeInfo<ScudMissileControl>& t);
};
