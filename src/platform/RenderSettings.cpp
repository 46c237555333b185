/*
 * Publishes a scene's light, sky and fog settings through Instance while the component lives,
 * names their fields for scene data, and works out the sky's brightness from the material and
 * ambient light.
 */
#include "platform/RenderSettings.h"

#include <algorithm>

#include "platform/Describe.h"

RenderSettings* RenderSettings::Instance = nullptr;

float RenderSettings::SkyBrightness() const {
    const float thickness = std::clamp(Sky.GetFloat("_AtmosphereThickness", 1.f), 0.f, 1.f);
    const float ambient = std::clamp(AmbientIntensity, 0.f, 1.f);
    // With exposure 1, thickness 0.5 and ambient 0 this is 0.25 * 0.25 = 0.0625. Exposure is not
    // clamped, so it can take the result above 1.
    return Sky.GetFloat("_Exposure", 1.f) * thickness * thickness * (0.25f + 0.75f * ambient);
}

void RenderSettings::OnCreate() { Instance = this; }

void RenderSettings::OnDestroy() {
    // The component created last holds Instance, so an older one destroyed later must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

void RenderSettings::Describe(TypeInfo<RenderSettings>& t) {
    t.Field("AmbientColor", &RenderSettings::AmbientColor);
    t.Field("AmbientIntensity", &RenderSettings::AmbientIntensity);
    t.Field("SkyColor", &RenderSettings::SkyColor);
    t.Field("HorizonColor", &RenderSettings::HorizonColor);
    t.Field("GroundColor", &RenderSettings::GroundColor);
    t.Field("Sky", &RenderSettings::Sky);
    t.Field("Fog", &RenderSettings::Fog);
    t.Field("FogColor", &RenderSettings::FogColor);
    t.Field("FogStart", &RenderSettings::FogStart);
    t.Field("FogEnd", &RenderSettings::FogEnd);
}

REGISTER_COMPONENT(RenderSettings);
