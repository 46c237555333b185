/*
 * Turns a camera's pose and lens fields into matrices, converts points and rays between world,
 * viewport and screen, and tests boxes against the view. World points pass through the camera's
 * frame and the projection; the way back is worked out directly from the lens fields and then the
 * pose. Screen conversions wrap the viewport ones with PixelRect. An enabled camera is tracked by
 * its world's RenderSystem, whose list Main searches.
 */
#include "platform/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Application.h"
#include "platform/Describe.h"
#include "platform/Mesh.h"
#include "platform/RenderSystem.h"
#include "platform/ViewFrustum.h"
#include "platform/World.h"

namespace {
// The game's frame is left-handed with z forward; OpenGL's eye space looks down -z.
const glm::mat4 FlipZ = glm::scale(glm::mat4(1.f), Vector3(1.f, 1.f, -1.f));

RenderSystem* SystemOf(const Component& c) { return c.GetObject().GetWorld().GetSystem<RenderSystem>(); }
} // namespace

Camera* Camera::Main() {
    if (!World::Current) return nullptr;
    RenderSystem* system = World::Current->GetSystem<RenderSystem>();
    if (!system) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : system->Cameras()) {
        if (c->GetObject().Tag == "MainCamera") return c;
        // The strict comparison leaves the earlier camera in the list as the choice when depths
        // are equal.
        if (!best || c->Depth > best->Depth) best = c;
    }
    return best;
}

Vector4 Camera::PixelRect() const {
    const float w = static_cast<float>(Application::ScreenWidth()), h = static_cast<float>(Application::ScreenHeight());
    return {Viewport.x * w, Viewport.y * h, Viewport.z * w, Viewport.w * h};
}

float Camera::Aspect() const {
    const Vector4 r = PixelRect();
    // A viewport without height gives 1, which keeps the division and the projection finite.
    return r.w > 0.f ? r.z / r.w : 1.f;
}

glm::mat4 Camera::WorldToCamera() const {
    const Transform& t = GetTransform();
    // The object's scale is left out, so a scaled parent does not stretch the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ViewMatrix() const { return FlipZ * WorldToCamera(); }

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    // Keeps 0 < near < far, which the projection divides by: with both fields 0 the planes become
    // 0.0001 and 0.0011.
    const float nearClip = std::max(NearClip, 1e-4f), farClip = std::max(FarClip, nearClip + 1e-3f);
    if (Orthographic)
        return glm::ortho(-OrthographicSize * aspect, OrthographicSize * aspect, -OrthographicSize, OrthographicSize,
                          nearClip, farClip);
    return glm::perspective(glm::radians(std::clamp(FieldOfView, 0.01f, 179.f)), aspect, nearClip, farClip);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = Vector3(WorldToCamera() * glm::vec4(world, 1.f));
    // The projection expects eye space looking down -z, so z is negated here as FlipZ does in
    // ViewMatrix.
    const glm::vec4 clip = ProjectionMatrix() * glm::vec4(local.x, local.y, -local.z, 1.f);
    // In perspective clip.w is the distance ahead, so a point level with the camera would divide
    // by zero. Behind the camera it is negative and x and y come out mirrored; callers must check
    // the sign of z.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // z stays the distance in metres, not clip depth, because ViewportToWorldPoint needs it to
    // undo this.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Vector4 r = PixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float ndcX = viewport.x * 2.f - 1.f, ndcY = viewport.y * 2.f - 1.f;
    Vector3 local;
    if (Orthographic) {
        local = {ndcX * OrthographicSize * Aspect(), ndcY * OrthographicSize, viewport.z};
    } else {
        // Half the view's height one metre ahead. At 60 degrees it is about 0.577, so the top edge
        // 10 metres ahead lies 5.77 metres above the axis.
        const float halfHeight = std::tan(glm::radians(FieldOfView) * 0.5f);
        local = {ndcX * halfHeight * Aspect() * viewport.z, ndcY * halfHeight * viewport.z, viewport.z};
    }
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector4 r = PixelRect();
    // A rectangle with no width or height maps to its left or bottom edge instead of dividing by
    // zero.
    return ViewportToWorldPoint({r.z > 0.f ? (screen.x - r.x) / r.z : 0.f, r.w > 0.f ? (screen.y - r.y) / r.w : 0.f,
                                 screen.z});
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 start = ViewportToWorldPoint({viewport, NearClip});
    // Orthographic rays are all parallel; perspective ones fan out from the camera's position
    // through the near plane point.
    if (Orthographic) return {start, GetTransform().Forward()};
    return {start, glm::normalize(start - GetTransform().Position())};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector4 r = PixelRect();
    return ViewportPointToRay({r.z > 0.f ? (screen.x - r.x) / r.z : 0.f, r.w > 0.f ? (screen.y - r.y) / r.w : 0.f});
}

bool Camera::Sees(const Bounds& box, int layer) const { return ViewFrustum(*this).Sees(box, layer); }

ViewFrustum::ViewFrustum(const Camera& camera) : CullingMask(camera.CullingMask) {
    // Read off the clip matrix.
    const glm::mat4 m = glm::transpose(camera.ViewProjection());
    // GLM stores columns, so after the transpose m[i] is a row. A clip point is inside when x, y
    // and z lie between -w and w, which makes each plane the last row plus or minus another,
    // positive on the inside.
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i) Planes[i] = planes[i];
}

bool ViewFrustum::Sees(const Bounds& box, int layer) const {
    if (!Draws(layer)) return false;
    for (const glm::vec4& p : Planes) {
        // The corner of the box furthest along the plane's normal.
        const Vector3 far(p.x >= 0.f ? box.Max.x : box.Min.x, p.y >= 0.f ? box.Max.y : box.Min.y,
                          p.z >= 0.f ? box.Max.z : box.Min.z);
        // If even this corner is behind one plane, the whole box is outside. Only the sign counts,
        // so the planes need no normalizing.
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.f) return false;
    }
    return true;
}

void Camera::OnEnable() {
    if (RenderSystem* s = SystemOf(*this)) s->Track(*this);
}

void Camera::OnDisable() {
    if (RenderSystem* s = SystemOf(*this)) s->Untrack(*this);
}

void Camera::Describe(TypeInfo<Camera>& t) {
    t.Field("FieldOfView", &Camera::FieldOfView);
    t.Field("NearClip", &Camera::NearClip);
    t.Field("FarClip", &Camera::FarClip);
    t.Field("Orthographic", &Camera::Orthographic);
    t.Field("OrthographicSize", &Camera::OrthographicSize);
    t.Field("Depth", &Camera::Depth);
    t.Field("Viewport", &Camera::Viewport);
    t.Field("ClearMode", &Camera::ClearMode);
    t.Field("BackgroundColor", &Camera::BackgroundColor);
    t.Field("CullingMask", &Camera::CullingMask);
}

REGISTER_COMPONENT(Camera);
