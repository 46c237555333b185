/*
 * Finds where a segment first enters a sphere, capsule or box by solving quadratics or clipping
 * against slabs. Cast and Within pick the solver by shape type; Sphere, Capsule and Box widen the
 * floats to doubles and write the hit through Keep only on success, so a false return leaves the
 * caller's Hit as it was. The solvers refuse a start inside the shape, so Within has to test the
 * start itself before it calls them.
 */
#include "platform/RayShapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace RayShapes {
namespace {

// Worked in doubles: a grazing ray 100 m long decides on the square of small differences.
struct V {
    double x, y, z;
    V(double x, double y, double z) : x(x), y(y), z(z) {}
    explicit V(const btVector3& v) : x(v.x()), y(v.y()), z(v.z()) {}
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    V operator+(const V& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V operator-(const V& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V operator*(double s) const { return {x * s, y * s, z * s}; }
    double Dot(const V& o) const { return x * o.x + y * o.y + z * o.z; }
    // A zero vector stays zero instead of dividing by zero, as when a sphere of radius 0 is met at
    // its centre.
    btVector3 Unit() const {
        const double length = std::sqrt(Dot(*this));
        return length > 0.0 ? btVector3(static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length))
                            : btVector3(0.f, 0.f, 0.f);
    }
};

// Where from + t·d first enters the sphere, for a start outside it or on it; t in 0..1.
bool EnterSphere(const V& centre, double radius, const V& from, const V& d, double& t, V& normal) {
    const V m = from - centre;
    const double a = d.Dot(d), b = m.Dot(d), c = m.Dot(m) - radius * radius;
    // In turn: the start is inside, the segment doesn't approach the centre, or it has no length.
    // A start exactly on the surface has c = 0 and goes on to give t = 0.
    if (c < 0.0 || b >= 0.0 || a <= 0.0) return false;
    const double disc = b * b - a * c;
    if (disc < 0.0) return false;
    // The smaller root is the entry. With radius 1, from x = -3 to x = 1: a = 16, b = -12, c = 8,
    // disc = 16, so t = (12 - 4) / 16 = 0.5, at x = -1.
    const double at = (-b - std::sqrt(disc)) / a;
    if (at < 0.0 || at > 1.0) return false;
    t = at;
    normal = m + d * at;
    return true;
}

bool Keep(double t, const V& normal, Hit& hit) {
    // The order of the arguments matters: on a tie std::max returns its first, which turns -0.0
    // into 0.0.
    hit.Fraction = static_cast<float>(std::max(0.0, t));       // no -0 from a start on the surface
    hit.Normal = normal.Unit();
    return true;
}

} // namespace

bool Solves(const btCollisionShape& shape) {
    const int kind = shape.getShapeType();
    return kind == SPHERE_SHAPE_PROXYTYPE || kind == CAPSULE_SHAPE_PROXYTYPE || kind == BOX_SHAPE_PROXYTYPE;
}

bool Cast(const btCollisionShape& shape, const btVector3& from, const btVector3& to, Hit& hit) {
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        return Sphere(static_cast<const btSphereShape&>(shape).getRadius(), from, to, hit);
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        return Capsule(capsule.getRadius(), capsule.getHalfHeight(), capsule.getUpAxis(), from, to, hit);
    }
    case BOX_SHAPE_PROXYTYPE:
        return Box(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from, to, hit);
    default:
        return false;
    }
}

bool Within(const btCollisionShape& shape, float slack, const btVector3& from, const btVector3& to, float& enter) {
    enter = 0.f;
    Hit hit;
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
        const float r = static_cast<const btSphereShape&>(shape).getRadius() + slack;
        if (from.length2() <= r * r) return true;
        if (!Sphere(r, from, to, hit)) return false;
        break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const float r = capsule.getRadius() + slack, h = capsule.getHalfHeight();
        const int axis = capsule.getUpAxis();
        btVector3 off = from;
        // Leaves the offset from the nearest point of the core segment: with h = 1, 3 along the
        // axis becomes 2, and 0.5 becomes 0.
        off[axis] -= std::clamp(off[axis], -h, h);
        if (off.length2() <= r * r) return true;
        if (!Capsule(r, h, axis, from, to, hit)) return false;
        break;
    }
    case BOX_SHAPE_PROXYTYPE: {
        // Growing each half extent keeps the corners square, so near an edge or corner this
        // accepts points somewhat farther away than slack.
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin() + btVector3(slack, slack, slack);
        if (std::abs(from.x()) <= half.x() && std::abs(from.y()) <= half.y() && std::abs(from.z()) <= half.z()) return true;
        if (!Box(half, from, to, hit)) return false;
        break;
    }
    default:
        return true;
    }
    enter = hit.Fraction;
    return true;
}

bool Sphere(float radius, const btVector3& from, const btVector3& to, Hit& hit) {
    const V f(from);
    double t = 0.0;
    V normal(0, 0, 0);
    if (!EnterSphere(V(0, 0, 0), radius, f, V(to) - f, t, normal)) return false;
    return Keep(t, normal, hit);
}

bool Capsule(float radius, float halfHeight, int axis, const btVector3& from, const btVector3& to, Hit& hit) {
    const V f(from), d = V(to) - f;
    const double r = radius, h = halfHeight;
    // Inside: nearer the core segment than the radius.
    V nearest(0, 0, 0);
    nearest[axis] = std::clamp(f[axis], -h, h);
    if ((f - nearest).Dot(f - nearest) < r * r) return false;

    // Above any fraction a segment can have, so it still means no hit at the end.
    double best = 2.0;
    V normal(0, 0, 0);
    // The side: the infinite cylinder's entry, where it falls between the end caps.
    V fa = f, da = d;
    // Dropping the axis component reduces the side to a circle test across the axis, and leaves
    // the side's normal with no part along it.
    fa[axis] = 0.0;
    da[axis] = 0.0;
    const double a = da.Dot(da), b = fa.Dot(da), c = fa.Dot(fa) - r * r;
    // A segment parallel to the axis, or starting within the infinite cylinder, can only come in
    // through a cap.
    if (a > 0.0 && c >= 0.0 && b < 0.0) {
        const double disc = b * b - a * c;
        if (disc >= 0.0) {
            const double t = (-b - std::sqrt(disc)) / a;
            const double along = f[axis] + d[axis] * t;
            if (t >= 0.0 && t <= 1.0 && std::abs(along) <= h) {
                best = t;
                normal = fa + da * t;
            }
        }
    }
    // The end caps, as whole spheres: a cap's entry past the side's is never the first.
    for (const double end : {-h, h}) {
        V centre(0, 0, 0);
        centre[axis] = end;
        double t = 0.0;
        V n(0, 0, 0);
        if (EnterSphere(centre, r, f, d, t, n) && t < best) {
            best = t;
            normal = n;
        }
    }
    if (best > 1.0) return false;
    return Keep(best, normal, hit);
}

bool Box(const btVector3& halfExtents, const btVector3& from, const btVector3& to, Hit& hit) {
    const V f(from), d = V(to) - f, e(halfExtents);
    // Strict on all three axes, so a start on a face goes on to the slabs.
    if (std::abs(f.x) < e.x && std::abs(f.y) < e.y && std::abs(f.z) < e.z) return false;
    double enter = -1.0, leave = 2.0;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0) {
            if (std::abs(f[i]) > e[i]) return false;     // parallel to the slab, outside it
            continue;
        }
        double t0 = (-e[i] - f[i]) / d[i], t1 = (e[i] - f[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The box is entered when the last slab is. With half extents 1, from (-3, -2, 0) to (1,
        // 2, 0): x spans 0.5 to 1 and y 0.25 to 0.75, so enter = 0.5 on the x face and leave =
        // 0.75. On a tie the earlier axis keeps the face.
        if (t0 > enter) {
            enter = t0;
            face = i;
        }
        leave = std::min(leave, t1);
    }
    // When enter exceeds leave, one slab is left before another is reached, and the segment passes
    // the box by.
    if (face < 0 || enter > leave || enter < 0.0 || enter > 1.0) return false;
    V normal(0, 0, 0);
    normal[face] = d[face] > 0.0 ? -1.0 : 1.0;
    return Keep(enter, normal, hit);
}

} // namespace RayShapes
