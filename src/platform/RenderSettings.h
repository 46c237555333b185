#pragma once
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/MathTypes.h"

// The look of a scene's air: ambient light, the sky and fog. One per scene, on any object; it
// publishes itself, and a scene without one draws with these defaults.
// The sky is a gradient from GroundColor below the horizon through HorizonColor to SkyColor
// overhead. Its material's floats shade it: "_Exposure" scales it, "_AtmosphereThickness" (1 a
// clear day, 0 none) darkens it as the square of its value up to 1; the sky also dims with the
// ambient intensity (a quarter of its light stays at none), so day and night follow the two
// numbers a day cycle sets.
class RenderSettings : public Component {
public:
    static RenderSettings* Instance;

    ::Color AmbientColor{0.42f, 0.45f, 0.5f, 1.f};
    float AmbientIntensity = 1.f;
    ::Color SkyColor{0.3f, 0.5f, 0.85f, 1.f};
    ::Color HorizonColor{0.72f, 0.8f, 0.9f, 1.f};
    ::Color GroundColor{0.36f, 0.35f, 0.33f, 1.f};
    Material Sky;
    bool Fog = false;
    ::Color FogColor{0.7f, 0.75f, 0.8f, 1.f};
    float FogStart = 100.f;              // metres from the camera: linear fog
    float FogEnd = 800.f;

    // The sky's brightness from its floats and the ambient intensity, as drawn.
    float SkyBrightness() const;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<RenderSettings>& t);
};
