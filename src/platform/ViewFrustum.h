#pragma once
#include "platform/MathTypes.h"

class Camera;
struct Bounds;

// A camera's view planes and layers, read off once for many boxes: what Camera::Sees answers.
struct ViewFrustum {
    int CullingMask = -1;
    glm::vec4 Planes[6];             // each as a . p + d >= 0 inside

    explicit ViewFrustum(const Camera& camera);
    bool Draws(int layer) const { return (CullingMask & (1 << (layer & 31))) != 0; }
    bool Sees(const Bounds& worldBounds, int layer) const;
};
