/*
 * Enters a light in the world's RenderSystem while it is enabled and takes it out when disabled; a
 * world without that system is passed over quietly.
 */
#include "platform/Light.h"

#include "platform/Describe.h"
#include "platform/RenderSystem.h"
#include "platform/World.h"

void Light::OnEnable() {
    if (auto* s = GetObject().GetWorld().GetSystem<RenderSystem>()) s->Track(*this);
}

void Light::OnDisable() {
    if (auto* s = GetObject().GetWorld().GetSystem<RenderSystem>()) s->Untrack(*this);
}

void Light::Describe(TypeInfo<Light>& t) {
    t.Field("Kind", &Light::Kind);
    t.Field("Color", &Light::Color);
    t.Field("Intensity", &Light::Intensity);
    t.Field("Range", &Light::Range);
}

REGISTER_COMPONENT(Light);
