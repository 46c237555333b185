#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// A light in the scene: the sun (directional, shining along the object's forward axis) or a lamp
// (point, fading to nothing at its range). Switching the object or the component off hides it.
class Light : public Component {
public:
    enum { Directional = 0, Point = 1 };
    int Kind = Directional;              // 0 directional, 1 point
    ::Color Color{1.f, 0.96f, 0.9f, 1.f};
    float Intensity = 1.f;
    float Range = 10.f;                  // point lights, metres

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Light>& t);

private:
    friend class RenderSystem;
    int systemSlot = -1;
};
