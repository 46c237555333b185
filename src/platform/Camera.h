#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

struct Bounds;

// A half-line: where it starts and which way it goes (unit length).
struct Ray {
    Vector3 Origin{0.f};
    Vector3 Direction{0.f, 0.f, 1.f};
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

// A view of the world drawn into a rectangle of the screen. Cameras draw from the lowest depth up,
// so a higher one (a map, a scope) draws over the others. Screen points are pixels from the bottom
// left of the screen; a screen point's z is metres in front of the camera.
class Camera : public Component {
public:
    float FieldOfView = 60.f;            // vertical, degrees
    float NearClip = 0.3f;               // metres
    float FarClip = 1000.f;
    bool Orthographic = false;
    float OrthographicSize = 5.f;        // half the view's height, metres
    float Depth = 0.f;
    Vector4 Viewport{0.f, 0.f, 1.f, 1.f};   // x, y, width, height as fractions of the screen
    int ClearMode = 0;                   // 0 the sky, 1 BackgroundColor, 2 depth only, 3 nothing
    ::Color BackgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    int CullingMask = -1;                // the layers it draws, one bit each

    // The first enabled camera whose object is tagged "MainCamera", else the enabled one of
    // highest depth; nullptr when no camera is enabled.
    static Camera* Main();

    Vector4 PixelRect() const;           // x, y, width, height in pixels
    float Aspect() const;
    glm::mat4 WorldToCamera() const;     // into the camera's frame: x right, y up, z forward
    glm::mat4 ViewMatrix() const;        // OpenGL's right-handed eye space
    glm::mat4 ProjectionMatrix() const;  // OpenGL clip space
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;   // x, y in 0..1 across the viewport
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;           // from the near plane
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // Whether a box in world space lies at least partly inside the view, on a layer it draws.
    bool Sees(const Bounds& worldBounds, int layer) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Camera>& t);

private:
    friend class RenderSystem;
    int systemSlot = -1;
};
