/*
 * Keeps a time-limited queue of an object's past positions, which Record extends at the back and
 * trims at the front. Enabling and disabling enter and remove it from the world's RenderSystem, if
 * there is one.
 */
#include "platform/TrailRenderer.h"

#include "platform/Describe.h"
#include "platform/RenderSystem.h"
#include "platform/World.h"

void TrailRenderer::Clear() { points.clear(); }

void TrailRenderer::Record(double now) {
    while (!points.empty() && now - points.front().Born >= Lifetime) points.pop_front();
    // Tested after the expiry loop, so old points still run out while emission is off.
    if (!Emitting) return;
    const Vector3 here = GetTransform().Position();
    const float step = std::max(MinVertexDistance, 0.f);
    // Distance is measured from the last point laid, not the last call, so slow movement adds up
    // until it reaches the step.
    if (points.empty() || glm::distance(points.back().Position, here) >= step) points.push_back({here, now});
}

void TrailRenderer::OnEnable() {
    if (auto* s = GetObject().GetWorld().GetSystem<RenderSystem>()) s->Track(*this);
}

void TrailRenderer::OnDisable() {
    Clear();
    if (auto* s = GetObject().GetWorld().GetSystem<RenderSystem>()) s->Untrack(*this);
}

void TrailRenderer::Describe(TypeInfo<TrailRenderer>& t) {
    t.Field("Lifetime", &TrailRenderer::Lifetime);
    t.Field("StartWidth", &TrailRenderer::StartWidth);
    t.Field("EndWidth", &TrailRenderer::EndWidth);
    t.Field("StartColor", &TrailRenderer::StartColor);
    t.Field("EndColor", &TrailRenderer::EndColor);
    t.Field("MinVertexDistance", &TrailRenderer::MinVertexDistance);
    t.Field("Emitting", &TrailRenderer::Emitting);
    t.Method("Clear", &TrailRenderer::Clear);
}

REGISTER_COMPONENT(TrailRenderer);
