#pragma once
#include <LinearMath/btVector3.h>

class btCollisionShape;

// Exact ray tests against Bullet's sphere, capsule and box, in the shape's own frame: the first
// point where the segment from..to enters the shape. Bullet's convex cast converges on these
// shapes step by step and rounds a box's edges by its margin; these solve them in closed form.
// A segment that starts inside a shape meets nothing of it, as the engine's rays do; one that starts
// on its surface and heads in meets it there, at 0.
namespace RayShapes {

struct Hit {
    float Fraction = 1.f;            // along from..to, 0..1
    btVector3 Normal{0.f, 0.f, 0.f}; // the surface's at the hit, unit, facing the ray
};

bool Solves(const btCollisionShape& shape);      // a sphere, capsule or box
// False when the segment misses the shape or starts inside it; only for shapes it Solves.
bool Cast(const btCollisionShape& shape, const btVector3& from, const btVector3& to, Hit& hit);

// Whether the segment may come within slack of a shape it Solves: it starts there (enter 0), or it
// enters the shape grown by slack at enter (0..1). For a shape it does not solve, always (enter 0).
bool Within(const btCollisionShape& shape, float slack, const btVector3& from, const btVector3& to, float& enter);

bool Sphere(float radius, const btVector3& from, const btVector3& to, Hit& hit);
bool Capsule(float radius, float halfHeight, int axis, const btVector3& from, const btVector3& to, Hit& hit);
bool Box(const btVector3& halfExtents, const btVector3& from, const btVector3& to, Hit& hit);

} // namespace RayShapes
