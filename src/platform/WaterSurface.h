#pragma once
#include "platform/Component.h"

// The sea's level in a scene: a flat surface at one height. Nothing is drawn or simulated here;
// hulls are held at it (HullHold) and anything may ask it. Without one the level is 0.
class WaterSurface : public Component {
public:
    static WaterSurface* Instance;     // the last one made

    float Height = 0.f;                // metres

    static float Level();              // Instance's height, or 0

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<WaterSurface>& t);
};
