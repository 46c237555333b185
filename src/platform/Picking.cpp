/*
 * Turns a screen point into the collider under it and passes a touch on to the components there.
 * Raycast fills the hit that Touch later takes, and nothing is kept here between the two calls.
 * Touch may reach two objects, and handlers can change either while it runs.
 */
#include "platform/Picking.h"

#include <algorithm>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/RandomStreams.h"
#include "platform/RenderSystem.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

namespace {

// The far edges are excluded: with x 0 and width 100, 99.5 is inside and 100 is not.
bool InViewport(const Camera& camera, Vector2 p) {
    const Vector4 r = camera.PixelRect();
    return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w;
}

// From the near plane to the far plane along the ray; off-centre rays of a perspective view are
// longer than far - near.
float ReachToFarPlane(const Camera& camera, const Ray& ray) {
    const float span = camera.FarClip - camera.NearClip;
    if (camera.Orthographic) return span;
    const float along = glm::dot(ray.Direction, camera.GetTransform().Forward());
    // With a span of 100 and along at 0.5, the reach is 200; a ray square to the view or pointing
    // backwards gets 0, which also avoids dividing by zero.
    return along > 0.f ? span / along : 0.f;
}

void TouchAll(Object& o) {
    // Handles, so that a handler that removes a component or adds one disturbs no one else's call.
    std::vector<Ref<Component>> heard;
    for (const auto& c : o.Components()) heard.emplace_back(c.get());
    // State is checked just before each call, so a component disabled by an earlier handler is
    // skipped.
    for (const Ref<Component>& r : heard)
        if (Component* c = r.Get(); c && c->Started() && c->IsActiveAndEnabled()) {
            // Random draws inside the handler come from this object's own stream.
            RandomStreams::Scope scope(o);
            c->OnTouch();
        }
}

} // namespace

namespace Picking {

bool Raycast(Vector2 screenPoint, RaycastHit& hit) {
    if (!World::Current) return false;
    const RenderSystem* render = World::Current->GetSystem<RenderSystem>();
    if (!render || render->Cameras().empty()) return false;
    std::vector<const Camera*> cameras(render->Cameras().begin(), render->Cameras().end());
    // Cameras of equal depth keep the render system's order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth > b->Depth; });
    for (const Camera* camera : cameras) {
        if (!InViewport(*camera, screenPoint)) continue;
        const Ray ray = camera->ScreenPointToRay(screenPoint);
        if (Physics::Raycast(ray.Origin, ray.Direction, hit, ReachToFarPlane(*camera, ray))) return true;
    }
    return false;
}

void Touch(const RaycastHit& hit) {
    if (!hit.HitCollider) return;
    // Both handles are taken before any handler runs.
    const ObjectRef own(&hit.HitCollider->GetObject());
    const ObjectRef body(hit.HitBody ? &hit.HitBody->GetObject() : nullptr);
    if (Object* o = own.Get()) TouchAll(*o);
    if (Object* b = body.Get(); b && b != own.Get()) TouchAll(*b);
}

} // namespace Picking
