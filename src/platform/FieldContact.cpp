#include "platform/FieldContact.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <typeinfo>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btAabbUtil2.h>
#include <glm/glm.hpp>

namespace {

using D3 = glm::dvec3;

D3 ToD3(const btVector3& v) { return D3(v.x(), v.y(), v.z()); }
btVector3 ToBt(const D3& v) { return btVector3(static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)); }

// The point of triangle abc nearest p, by the region of the triangle p projects into.
D3 NearestOnTriangle(const D3& p, const D3& a, const D3& b, const D3& c) {
    const D3 ab = b - a, ac = c - a, ap = p - a;
    const double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0 && d2 <= 0.0) return a;
    const D3 bp = p - b;
    const double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0 && d4 <= d3) return b;
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) return a + ab * (d1 / (d1 - d3));
    const D3 cp = p - c;
    const double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0 && d5 <= d6) return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) return a + ac * (d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && d4 - d3 >= 0.0 && d5 - d6 >= 0.0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const double denom = 1.0 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// The nearest points of segments p1q1 and p2q2.
void NearestOnSegments(const D3& p1, const D3& q1, const D3& p2, const D3& q2, D3& on1, D3& on2) {
    const D3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const double a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr double Tiny = 1e-18;
    double s = 0.0, t = 0.0;
    if (a <= Tiny && e <= Tiny) {
        on1 = p1, on2 = p2;
        return;
    }
    if (a <= Tiny) {
        t = glm::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = glm::dot(d1, r);
        if (e <= Tiny) {
            s = glm::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > 0.0 ? glm::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            if (t < 0.0) t = 0.0, s = glm::clamp(-c / a, 0.0, 1.0);
            else if (t > 1.0) t = 1.0, s = glm::clamp((b - c) / a, 0.0, 1.0);
        }
    }
    on1 = p1 + d1 * s;
    on2 = p2 + d2 * t;
}

// Where segment pq passes through triangle abc, if it does.
bool CrossesTriangle(const D3& p, const D3& q, const D3& a, const D3& b, const D3& c, D3& at) {
    const D3 ab = b - a, ac = c - a, n = glm::cross(ab, ac);
    const double dp = glm::dot(p - a, n), dq = glm::dot(q - a, n);
    if ((dp > 0.0 && dq > 0.0) || (dp < 0.0 && dq < 0.0) || dp == dq) return false;
    const D3 x = p + (q - p) * (dp / (dp - dq));
    const double u = glm::dot(glm::cross(b - x, c - x), n), v = glm::dot(glm::cross(c - x, a - x), n),
                 w = glm::dot(glm::cross(a - x, b - x), n);
    if (u < 0.0 || v < 0.0 || w < 0.0) return false;
    at = x;
    return true;
}

struct Nearest {
    D3 OnSegment, OnTriangle;
    double Distance = 0.0;
    bool Crossing = false;
};

// Bounds below the squared distances of the candidates SegmentTriangle weighs after p's: q's from
// the triangle, at least q's height over its plane; the segment's from each edge, at least the
// nearer end's height over the plane, with the least distance within the plane by which the
// segment's shadow lies inside that edge's line. A bound of 0 tells nothing.
void FarBounds(const D3& p, const D3& q, const D3 (&corners)[3], double& qBound, double (&edgeBound)[3]) {
    const D3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const double nn = glm::dot(n, n);
    if (!(nn > 0.0)) return;
    const double dp = glm::dot(p - corners[0], n), dq = glm::dot(q - corners[0], n);      // heights times |n|
    qBound = dq * dq / nn;
    const double low = dp != 0.0 && dq != 0.0 && (dp > 0.0) == (dq > 0.0) ? std::min(dp * dp, dq * dq) / nn : 0.0;
    for (int i = 0; i < 3; ++i) {
        const D3& u = corners[i];
        const D3 inward = glm::cross(n, corners[(i + 1) % 3] - u);      // within the plane, towards the third corner
        const double mm = glm::dot(inward, inward);
        if (!(mm > 0.0)) continue;
        const double sp = glm::dot(p - u, inward), sq = glm::dot(q - u, inward);
        const double inside = sp > 0.0 && sq > 0.0 ? std::min(sp, sq) : 0.0;
        edgeBound[i] = low + inside * inside / mm;
    }
}

// The nearest points of segment pq (a point when p == q) and triangle abc: a segment that misses
// the triangle comes nearest at one of its ends or at one of the triangle's edges. With skipFar, a
// candidate whose bound lies clear above the nearest so far is not worked out: it could not win.
Nearest SegmentTriangle(const D3& p, const D3& q, const D3& a, const D3& b, const D3& c, bool skipFar = false) {
    Nearest best;
    if (p != q && CrossesTriangle(p, q, a, b, c, best.OnSegment)) {
        best.OnTriangle = best.OnSegment;
        best.Crossing = true;
        return best;
    }
    double bestSq = -1.0;
    auto consider = [&](const D3& s, const D3& t) {
        const double d = glm::dot(s - t, s - t);
        if (bestSq < 0.0 || d < bestSq) bestSq = d, best.OnSegment = s, best.OnTriangle = t;
    };
    consider(p, NearestOnTriangle(p, a, b, c));
    if (p != q) {
        const D3 corners[3] = {a, b, c};
        double qBound = 0.0, edgeBound[3] = {0.0, 0.0, 0.0};
        if (skipFar) FarBounds(p, q, corners, qBound, edgeBound);
        // With room for rounding: a candidate near the nearest so far is worked out.
        auto clear = [&](double bound) { return bound > bestSq * (1.0 + 1e-9) + 1e-12; };
        if (!clear(qBound)) consider(q, NearestOnTriangle(q, a, b, c));
        for (int i = 0; i < 3; ++i) {
            if (clear(edgeBound[i])) continue;
            D3 s, t;
            NearestOnSegments(p, q, corners[i], corners[(i + 1) % 3], s, t);
            consider(s, t);
        }
    }
    best.Distance = std::sqrt(bestSq);
    return best;
}


// Adds a point met on one triangle of the field. The point and normal are given in the manifold's
// order, shape first, which the result turns round itself when its pair came field first. The
// triangle stands in for the field on the field's side of the result, as in Bullet's own test, so
// that the world's edge correction finds it: that side is found by its object, since a compound's
// child comes to these tests first whichever side of the result its compound is.
void AddTrianglePoint(btManifoldResult& out, const btCollisionObject* fieldObject, const btTransform& fieldPose,
                      const btVector3* triangle, int partId, int triangleIndex, btScalar fieldMargin,
                      const btVector3& worldNormal, const btVector3& worldPoint, btScalar depth) {
    const bool fieldFirst = out.getBody0Internal() == fieldObject;
    const btCollisionObjectWrapper* field = fieldFirst ? out.getBody0Wrap() : out.getBody1Wrap();
    // One triangle shape, its corners set for each point, in place of one made and unmade per point.
    thread_local btTriangleShape face(btVector3(0.f, 0.f, 0.f), btVector3(0.f, 0.f, 0.f), btVector3(0.f, 0.f, 0.f));
    face.m_vertices1[0] = triangle[0];
    face.m_vertices1[1] = triangle[1];
    face.m_vertices1[2] = triangle[2];
    face.setMargin(fieldMargin);
    btCollisionObjectWrapper faceWrap(field, &face, fieldObject, fieldPose, partId, triangleIndex);
    if (fieldFirst) {
        out.setBody0Wrap(&faceWrap);
        out.setShapeIdentifiersA(partId, triangleIndex);
    } else {
        out.setBody1Wrap(&faceWrap);
        out.setShapeIdentifiersB(partId, triangleIndex);
    }
    out.addContactPoint(worldNormal, worldPoint, depth);
    if (fieldFirst) out.setBody0Wrap(field);
    else out.setBody1Wrap(field);
}

// The box in the field's frame whose triangles Bullet's own test takes: the shape's box, grown by
// the field's margin and the query's reach.
void ShapeBoxInField(const btCollisionShape& shape, const btTransform& inField, btScalar fieldMargin, btScalar queryReach,
                     btVector3& low, btVector3& high) {
    shape.getAabb(inField, low, high);
    const btScalar extra = fieldMargin + queryReach;
    low -= btVector3(extra, extra, extra);
    high += btVector3(extra, extra, extra);
}

void ShapeBoxInField(const btCollisionShape& shape, const btTransform& inField, btScalar fieldMargin, const btManifoldResult& out,
                     btVector3& low, btVector3& high) {
    ShapeBoxInField(shape, inField, fieldMargin, out.m_closestPointDistanceThreshold, low, high);
}

// A convex shape and a height field, either way round, with a manifold of their own that names
// the shape first, as Bullet's own convex against concave test does.
class FieldPairAlgorithm : public btActivatingCollisionAlgorithm {
public:
    FieldPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                       const btCollisionObjectWrapper* b, bool swapped)
        : btActivatingCollisionAlgorithm(ci, a, b), swapped(swapped) {
        manifold = m_dispatcher->getNewManifold(Convex(a, b)->getCollisionObject(), Field(a, b)->getCollisionObject());
    }

    ~FieldPairAlgorithm() override {
        if (manifold) m_dispatcher->releaseManifold(manifold);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1.f;        // swept bodies are met by the world's convex sweep, not here
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold) manifolds.push_back(manifold);
    }

protected:
    const btCollisionObjectWrapper* Convex(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) const {
        return swapped ? b : a;
    }
    const btCollisionObjectWrapper* Field(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) const {
        return swapped ? a : b;
    }

    // Points this step's pass adds go to the pair's own manifold, named shape first.
    void UseManifold(btManifoldResult& out, const btCollisionObjectWrapper* convex, const btCollisionObjectWrapper* field) {
        out.setPersistentManifold(manifold);
        manifold->setBodies(convex->getCollisionObject(), field->getCollisionObject());
    }

    btScalar Reach(const btManifoldResult& out) const {
        return manifold->getContactBreakingThreshold() + out.m_closestPointDistanceThreshold;
    }

    btPersistentManifold* manifold = nullptr;
    bool swapped;
};

template <class Algorithm>
struct Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
        return new (memory) Algorithm(ci, a, b, m_swapped);
    }
};

template <class Algorithm>
void RegisterBothWays(btCollisionDispatcher& dispatcher, int shape) {
    static Create<Algorithm> shapeFirst;
    static Create<Algorithm> fieldFirst = [] {
        Create<Algorithm> f;
        f.m_swapped = true;
        return f;
    }();
    dispatcher.registerCollisionCreateFunc(shape, TERRAIN_SHAPE_PROXYTYPE, &shapeFirst);
    dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, shape, &fieldFirst);
    dispatcher.registerClosestPointsCreateFunc(shape, TERRAIN_SHAPE_PROXYTYPE, &shapeFirst);
    dispatcher.registerClosestPointsCreateFunc(TERRAIN_SHAPE_PROXYTYPE, shape, &fieldFirst);
}

// ---- spheres and capsules ----------------------------------------------------------------------

// The field's layout and samples, which Bullet keeps to itself. Member pointers named through a
// class of ours read them without pretending a field is one.
struct FieldLayout : btHeightfieldTerrainShape {
    static bool Plain(const btHeightfieldTerrainShape& f) {
        return !(f.*&FieldLayout::m_flipQuadEdges) && !(f.*&FieldLayout::m_useDiamondSubdivision) &&
               !(f.*&FieldLayout::m_useZigzagSubdivision) && !(f.*&FieldLayout::m_flipTriangleWinding) && f.getUpAxis() == 1 &&
               f.*&FieldLayout::m_heightDataType == PHY_FLOAT && f.getLocalScaling().x() > 0.f && f.getLocalScaling().z() > 0.f;
    }
    static int Columns(const btHeightfieldTerrainShape& f) { return f.*&FieldLayout::m_heightStickWidth; }
    static int Rows(const btHeightfieldTerrainShape& f) { return f.*&FieldLayout::m_heightStickLength; }
    static btScalar Width(const btHeightfieldTerrainShape& f) { return f.*&FieldLayout::m_width; }
    static btScalar Length(const btHeightfieldTerrainShape& f) { return f.*&FieldLayout::m_length; }
    static btScalar Middle(const btHeightfieldTerrainShape& f) { return (f.*&FieldLayout::m_localOrigin).y(); }
    static const float* Heights(const btHeightfieldTerrainShape& f) { return f.*&FieldLayout::m_heightfieldDataFloat; }
};

// The cells along one axis, of 0 .. count - 1 with cell i from (i - half) * step to the next, that
// meet [low, high], and a hair more: a triangle of a cell at the edge meets the box or not by the
// box test that follows.
std::pair<int, int> CellsAcross(int count, btScalar low, btScalar high, btScalar half, btScalar step) {
    constexpr btScalar Hair = 1e-3f;
    const btScalar from = std::floor((low - Hair) / step + half), to = std::floor((high + Hair) / step + half) + 1.f;
    const auto clamp = [count](btScalar i) { return static_cast<int>(std::clamp(i, 0.f, static_cast<btScalar>(count))); };
    return {clamp(from), clamp(to)};
}

bool answerInFull = false;

// Whether segment pq lies farther than reach from triangle abc, by a bound no greater than their
// distance: seen down the field's up (y), the segment's shadow lies wholly beyond one of the
// lines of the triangle's shadow's edges; and their heights are apart by a gap. Near the reach the
// answer is no, and the exact test decides.
bool BeyondReach(const D3& p, const D3& q, const D3& a, const D3& b, const D3& c, double reach) {
    const double under = std::min(p.y, q.y) - std::max({a.y, b.y, c.y});
    const double over = std::min({a.y, b.y, c.y}) - std::max(p.y, q.y);
    const double up = std::max({under, over, 0.0});
    // What the square of the shadows' gap must pass beside the gap in height; each edge's gap is
    // weighed times its length, which spares a root and a division per edge.
    const double left = reach * reach * (1.0 + 1e-9) + 1e-12 - up * up;
    if (left < 0.0) return true;
    const double turn = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    if (turn == 0.0) return false;
    const double inward = turn > 0.0 ? 1.0 : -1.0;
    const D3* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const D3& u = *corners[i];
        const D3& w = *corners[(i + 1) % 3];
        const double ex = w.x - u.x, ez = w.z - u.z, length2 = ex * ex + ez * ez;
        if (length2 <= 0.0) continue;
        auto outside = [&](const D3& s) { return -inward * (ex * (s.z - u.z) - ez * (s.x - u.x)); };
        const double gap = std::min(outside(p), outside(q));
        if (gap > 0.0 && gap * gap > left * length2) return true;
    }
    return false;
}

// The triangles of the cells under the shape, each met in closed form and reported as Bullet's
// per-triangle test reports it: the point on the field, the normal from the field to the shape and
// the signed distance.
struct TriangleContacts : btTriangleCallback {
    btManifoldResult& Out;
    const btCollisionObject* FieldObject;
    const btTransform& FieldPose;
    D3 P, Q;                               // the shape's segment, in the field's frame
    double Radius, FieldMargin, Reach;
    btVector3 BoxMin, BoxMax;              // the shape's box in the field's frame, as Bullet's

    TriangleContacts(btManifoldResult& out, const btCollisionObject* fieldObject, const btTransform& fieldPose)
        : Out(out), FieldObject(fieldObject), FieldPose(fieldPose) {}

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        if (!TestTriangleAgainstAabb2(triangle, BoxMin, BoxMax)) return;
        const D3 a = ToD3(triangle[0]), b = ToD3(triangle[1]), c = ToD3(triangle[2]);
        if (!answerInFull && BeyondReach(P, Q, a, b, c, Radius + FieldMargin + Reach)) return;
        const Nearest n = SegmentTriangle(P, Q, a, b, c, !answerInFull);
        D3 normal, onField;
        double depth;
        if (n.Crossing || n.Distance < 1e-9) {
            // Through the surface: out along the face's normal from the deeper end.
            normal = glm::cross(b - a, c - a);
            const double length = glm::length(normal);
            if (length <= 0.0) return;
            normal /= length;
            const double dp = glm::dot(P - a, normal), dq = glm::dot(Q - a, normal);
            if (dp + dq < 0.0 && !n.Crossing) normal = -normal;
            const D3& deeper = glm::dot(P - a, normal) < glm::dot(Q - a, normal) ? P : Q;
            const double below = glm::dot(deeper - a, normal);
            depth = (n.Crossing ? below : 0.0) - Radius - FieldMargin;
            onField = n.Crossing ? deeper - normal * below : n.OnTriangle;
        } else {
            normal = (n.OnSegment - n.OnTriangle) / n.Distance;
            depth = n.Distance - Radius - FieldMargin;
            onField = n.OnTriangle;
        }
        if (depth > Reach) return;
        onField += normal * FieldMargin;
        const btVector3 worldNormal = FieldPose.getBasis() * ToBt(normal);
        const btVector3 worldPoint = FieldPose * ToBt(onField);
        AddTrianglePoint(Out, FieldObject, FieldPose, triangle, partId, triangleIndex, static_cast<btScalar>(FieldMargin),
                         worldNormal, worldPoint, static_cast<btScalar>(depth));
    }
};

// Bullet's own test of a leaning capsule, GJK triangle by triangle into a manifold of its own, over
// the cells that meet the capsule's box only, and, for the step, without the triangles its segment
// lies clear of: the step's result drops every point deeper than the manifold's breaking
// threshold, and GJK's distance on such a triangle is no less than the segment's, give or take its
// rounding. A query's result takes all GJK reports, which reach further, so it walks them all.
struct LeaningTriangles : btConvexTriangleCallback {
    struct Segment {
        D3 P, Q;                        // in the field's frame
        double Reach = 0.0;
        bool Skip = false;              // the triangles out of reach are passed by
    };
    const Segment* Along = nullptr;

    using btConvexTriangleCallback::btConvexTriangleCallback;

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        if (!TestTriangleAgainstAabb2(triangle, getAabbMin(), getAabbMax())) return;
        if (Along->Skip && BeyondReach(Along->P, Along->Q, ToD3(triangle[0]), ToD3(triangle[1]), ToD3(triangle[2]), Along->Reach)) return;
        btConvexTriangleCallback::processTriangle(triangle, partId, triangleIndex);
    }
};

class FieldContactAlgorithm : public FieldPairAlgorithm {
public:
    using FieldPairAlgorithm::FieldPairAlgorithm;

    ~FieldContactAlgorithm() override {
        if (leaning) {
            leaning->~LeaningTriangles();
            m_dispatcher->freeCollisionAlgorithm(leaning);
        }
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo& dispatchInfo,
                          btManifoldResult* out) override {
        const btCollisionObjectWrapper* convex = Convex(a, b);
        const btCollisionObjectWrapper* field = Field(a, b);
        const btTransform& fieldPose = field->getWorldTransform();
        const btTransform inField = fieldPose.inverseTimes(convex->getWorldTransform());
        const btCollisionShape* shape = convex->getCollisionShape();
        btVector3 axis(0.f, 0.f, 0.f);
        btScalar radius;
        if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            axis[capsule->getUpAxis()] = capsule->getHalfHeight();
            radius = capsule->getRadius();
            // A capsule leaning far from upright (a rocket in flight, a log) lies along the cells,
            // where the nearest points of a whole edge tie and Bullet's choice among them steers
            // how it rolls and slides: Bullet's own test keeps it.
            if (std::abs(inField.getBasis().getColumn(capsule->getUpAxis()).y()) < Upright) {
                manifold->clearManifold();
                Lean(a, b, dispatchInfo, out, inField, axis, std::max(capsule->getRadius(), capsule->getMargin()));
                return;
            }
        } else {
            radius = static_cast<const btSphereShape*>(shape)->getRadius();
        }
        if (leaning) leaning->m_manifoldPtr->clearManifold();
        UseManifold(*out, convex, field);

        const auto* fieldShape = static_cast<const btConcaveShape*>(field->getCollisionShape());
        TriangleContacts contacts(*out, field->getCollisionObject(), fieldPose);
        contacts.Radius = radius;
        contacts.P = ToD3(inField(-axis));
        contacts.Q = ToD3(inField(axis));
        contacts.FieldMargin = fieldShape->getMargin();
        contacts.Reach = Reach(*out);
        ShapeBoxInField(*shape, inField, fieldShape->getMargin(), *out, contacts.BoxMin, contacts.BoxMax);
        if (answerInFull) fieldShape->processAllTriangles(&contacts, contacts.BoxMin, contacts.BoxMax);
        else FieldContact::CellTriangles(*static_cast<const btHeightfieldTerrainShape*>(fieldShape), contacts, contacts.BoxMin,
                                         contacts.BoxMax);
        out->refreshContactPoints();
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        FieldPairAlgorithm::getAllContactManifolds(manifolds);
        if (leaning && leaning->m_manifoldPtr) manifolds.push_back(leaning->m_manifoldPtr);
    }

private:
    static constexpr btScalar Upright = 0.9f;          // the axis's rise in the field's frame: within 25°

    // As Bullet's convex against concave test goes, over LeaningTriangles.
    void Lean(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo& dispatchInfo,
              btManifoldResult* out, const btTransform& inField, const btVector3& axis, btScalar radius) {
        if (!leaning) {
            // Its manifold comes from the dispatcher now, where Bullet's test would take its own.
            void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(LeaningTriangles));
            leaning = new (memory) LeaningTriangles(m_dispatcher, a, b, swapped);
        }
        const btCollisionObjectWrapper* convex = Convex(a, b);
        const btCollisionObjectWrapper* field = Field(a, b);
        const auto* fieldShape = static_cast<const btConcaveShape*>(field->getCollisionShape());
        out->setPersistentManifold(leaning->m_manifoldPtr);
        leaning->setTimeStepAndCounters(fieldShape->getMargin(), dispatchInfo, convex, field, out);
        leaning->m_manifoldPtr->setBodies(convex->getCollisionObject(), field->getCollisionObject());
        LeaningTriangles::Segment along;
        along.P = ToD3(inField(-axis));
        along.Q = ToD3(inField(axis));
        // GJK's rounding, a few of its steps in floats a kilometre out, is well inside 5 mm.
        along.Reach = (radius + fieldShape->getMargin() + leaning->m_manifoldPtr->getContactBreakingThreshold() +
                       out->m_closestPointDistanceThreshold) * (1.0 + 1e-4) + 5e-3;
        along.Skip = !answerInFull && typeid(*out) == typeid(btManifoldResult);
        leaning->Along = &along;
        if (answerInFull) fieldShape->processAllTriangles(leaning, leaning->getAabbMin(), leaning->getAabbMax());
        else FieldContact::CellTriangles(*static_cast<const btHeightfieldTerrainShape*>(fieldShape), *leaning, leaning->getAabbMin(),
                                         leaning->getAabbMax());
        leaning->Along = nullptr;
        out->refreshContactPoints();
        leaning->clearWrapperData();
    }

    LeaningTriangles* leaning = nullptr;   // Bullet's test, made for the first lean
};

// ---- boxes and convex hulls --------------------------------------------------------------------

// A point met between a box or hull and one triangle of the field, in the world: the normal from
// the field to the shape, the point on the field.
struct Touch {
    btVector3 Normal, Point;
    btScalar Depth;
    btVector3 Triangle[3];
    int Part, Index;
    bool Beside = false;       // a box's feature against the triangle's rim, at On (the field's frame)
    D3 On{0.0};
};

// Whether p, in the plane of triangle abc (across = (b - a) x (c - a)), lies within it or on an edge.
bool WithinTriangle(const D3& p, const D3& a, const D3& b, const D3& c, const D3& across) {
    const double edge = -1e-9 * glm::dot(across, across);
    return glm::dot(glm::cross(b - a, p - a), across) >= edge && glm::dot(glm::cross(c - b, p - b), across) >= edge &&
           glm::dot(glm::cross(a - c, p - c), across) >= edge;
}

// The triangles under a box or hull. A triangle whose plane holds the whole shape off beyond reach
// is done with at once, which is most of them. Where the shape's lowest corner over a triangle's
// plane stands over the triangle itself (or a box's lowest face over a corner of the triangle), the
// plane's normal and that height are the nearest points, since the plane holds the rest of the
// shape off, and every corner within reach over the triangle is a point. Nearest to an edge of the
// triangle, a box clear of its plane is answered by its features; the rest (a hull, a shape sunk
// through the plane) by Bullet's own per-triangle GJK and EPA.
struct HullTriangles : btTriangleCallback {
    const std::vector<D3>& Corners;         // the shape's core, in the field's frame
    D3 Middle;
    std::vector<double>& Heights;            // the corners' heights over the triangle's plane
    const btConvexShape& Shape;
    const btTransform& ShapePose;
    const btTransform& FieldPose;
    double Margin = 0.0, FieldMargin = 0.0, Reach = 0.0;
    btVector3 BoxMin, BoxMax;
    std::vector<Touch>& Found;
    bool Box = false;                        // a box: its core's half extents and the way into its frame
    D3 Half{0.0};
    btTransform FromField, ToField;
    bool YesNo = false;                      // only whether any point lies at a depth of 0 or less
    bool Met = false;                        // one does: the walk is done

    HullTriangles(const std::vector<D3>& corners, std::vector<double>& heights, const btConvexShape& shape, const btTransform& shapePose,
                  const btTransform& fieldPose, std::vector<Touch>& found)
        : Corners(corners), Heights(heights), Shape(shape), ShapePose(shapePose), FieldPose(fieldPose), Found(found) {}

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        if (Met) return;
        const size_t before = Found.size();
        Meet(triangle, partId, triangleIndex);
        if (YesNo)
            for (size_t i = before; i < Found.size(); ++i) Met = Met || Found[i].Depth <= 0.f;
    }

    void Meet(btVector3* triangle, int partId, int triangleIndex) {
        if (!TestTriangleAgainstAabb2(triangle, BoxMin, BoxMax)) return;
        const D3 a = ToD3(triangle[0]), b = ToD3(triangle[1]), c = ToD3(triangle[2]);
        const D3 across = glm::cross(b - a, c - a);
        const double area = glm::length(across);
        if (area <= 0.0) return;
        D3 n = across / area;
        if (glm::dot(Middle - a, n) < 0.0) n = -n;       // out towards the shape, as Bullet turns it
        const double rounded = Margin + FieldMargin;
        double lowest = std::numeric_limits<double>::max();
        Heights.resize(Corners.size());
        for (size_t i = 0; i < Corners.size(); ++i) lowest = std::min(lowest, Heights[i] = glm::dot(Corners[i] - a, n));
        if (lowest - rounded > Reach) return;
        const D3 points[3] = {a, b, c};
        D3 local[3];
        if (Box) {
            for (int i = 0; i < 3; ++i) local[i] = ToD3(FromField(ToBt(points[i])));
            if (BesideBox(local) - rounded > Reach) return;
        }
        bool overFace = false;
        if (lowest > 0.0)
            for (size_t i = 0; i < Corners.size(); ++i) {
                const double h = Heights[i];
                if (h <= lowest + Tie && WithinTriangle(Corners[i] - n * h, a, b, c, across)) {
                    overFace = true;
                    break;
                }
            }
        // A box's lowest face over a corner of the triangle (a small cell under a big box) is as near.
        double under[3] = {Far, Far, Far};
        if (Box && lowest > 0.0) {
            const D3 along = ToD3(FromField.getBasis() * ToBt(n));
            for (int i = 0; i < 3; ++i) {
                under[i] = HeightUnderBox(local[i], along);
                overFace = overFace || under[i] <= lowest + Tie;
            }
        }
        if (!overFace) {
            if (Box && GapAcross(local) - rounded > Reach) return;
            // A core clear of the triangle (wholly over its plane, or apart along another axis) has
            // its nearest points among its features.
            const bool clear = Box && (lowest > 0.0 || ApartFromBox(local));
            if (!clear || !NearestToBox(points, local, n, partId, triangleIndex, triangle)) Nearest(triangle, partId, triangleIndex);
            return;
        }
        const btVector3 normal = FieldPose.getBasis() * ToBt(n);
        const auto add = [&](const D3& onPlane, double h) {
            Found.push_back({normal, FieldPose * ToBt(onPlane + n * FieldMargin), static_cast<btScalar>(h - rounded),
                             {triangle[0], triangle[1], triangle[2]}, partId, triangleIndex});
        };
        // A corner beyond reach is no point, wherever it stands over the plane.
        for (size_t i = 0; i < Corners.size(); ++i) {
            const double h = Heights[i];
            if (h - rounded > Reach) continue;
            const D3 onPlane = Corners[i] - n * h;
            if (WithinTriangle(onPlane, a, b, c, across)) add(onPlane, h);
        }
        for (int i = 0; i < 3; ++i)
            if (under[i] < Far && !(under[i] - rounded > Reach)) add(points[i], under[i]);
    }

    // The nearest points of the box's core and the triangle by their features, for a core clear of
    // the triangle: a corner of the box against the triangle, a corner of the triangle against the
    // box, an edge against an edge; false where they touch, for Bullet's penetration depth to answer.
    bool NearestToBox(const D3* points, const D3* local, const D3& n, int partId, int triangleIndex, const btVector3* triangle) {
        D3 onBox, onTriangle;
        double best = Far;
        const auto consider = [&](const D3& s, const D3& t) {
            const double d = glm::dot(s - t, s - t);
            if (d < best) best = d, onBox = s, onTriangle = t;
        };
        // Bounds below a candidate's squared distance: its height over the triangle's plane (an
        // edge's, where both ends stand on one side), and across an edge's line within the plane, a
        // corner's outside the triangle, an edge's off that line with both ends on one side. One
        // clear above the nearest so far could not win. With room for rounding, as the capsules'
        // walk has it. Nor could one beyond reach, which gives no point whichever is nearest.
        const double within = std::max(Margin + FieldMargin + Reach, 0.0);
        const auto clear = [&](double bound) {
            return !answerInFull && bound > std::min(best, within * within) * (1.0 + 1e-9) + 1e-12;
        };
        const auto low = [](double p, double q) { return p != 0.0 && q != 0.0 && (p > 0.0) == (q > 0.0) ? std::min(p * p, q * q) : 0.0; };
        D3 across[3];
        double inward[3];
        for (int k = 0; k < 3; ++k) {
            across[k] = glm::normalize(glm::cross(n, points[(k + 1) % 3] - points[k]));
            inward[k] = glm::dot(points[(k + 2) % 3] - points[k], across[k]) > 0.0 ? 1.0 : -1.0;
        }
        double off[8][3];
        for (size_t i = 0; i < Corners.size(); ++i) {
            double outside = 0.0;
            for (int k = 0; k < 3; ++k) {
                off[i][k] = glm::dot(Corners[i] - points[k], across[k]);
                outside = std::max(outside, -inward[k] * off[i][k]);
            }
            if (!clear(Heights[i] * Heights[i] + outside * outside))
                consider(Corners[i], NearestOnTriangle(Corners[i], points[0], points[1], points[2]));
        }
        for (int i = 0; i < 3; ++i) consider(ToD3(ToField(ToBt(glm::clamp(local[i], -Half, Half)))), points[i]);
        for (int i = 0; i < 8; ++i)
            for (int axis : {1, 2, 4}) {
                if (i & axis) continue;
                const int j = i | axis;
                const double height = low(Heights[i], Heights[j]);
                if (clear(height)) continue;
                for (int k = 0; k < 3; ++k) {
                    if (clear(height + low(off[i][k], off[j][k]))) continue;
                    D3 s, t;
                    NearestOnSegments(Corners[i], Corners[j], points[k], points[(k + 1) % 3], s, t);
                    consider(s, t);
                }
            }
        const double distance = std::sqrt(best);
        if (distance < 1e-6) return false;
        const double depth = distance - Margin - FieldMargin;
        if (depth > Reach) return true;
        const D3 apart = (onBox - onTriangle) / distance;
        Found.push_back({FieldPose.getBasis() * ToBt(apart), FieldPose * ToBt(onTriangle + apart * FieldMargin), static_cast<btScalar>(depth),
                         {triangle[0], triangle[1], triangle[2]}, partId, triangleIndex, true, onTriangle});
        return true;
    }

    // How far the triangle lies off the box's core along the box's own axes, the widest gap: no
    // nearer than that (a cell beside a box lying on the ground).
    double BesideBox(const D3* v) const {
        D3 low(Far), high(-Far);
        for (int i = 0; i < 3; ++i) low = glm::min(low, v[i]), high = glm::max(high, v[i]);
        const D3 gap = glm::max(glm::max(low - Half, -Half - high), D3(0.0));
        return std::max({gap.x, gap.y, gap.z});
    }

    // The widest gap between the triangle and the box's core along an axis across one of the box's
    // axes and one of the triangle's edges: no nearer than that.
    double GapAcross(const D3* v) const {
        double widest = 0.0;
        for (int e = 0; e < 3; ++e) {
            const D3 edge = v[(e + 1) % 3] - v[e];
            for (int k = 0; k < 3; ++k) {
                D3 axis(0.0);
                axis[(k + 1) % 3] = -edge[(k + 2) % 3];        // box axis k across the edge
                axis[(k + 2) % 3] = edge[(k + 1) % 3];
                const double length = glm::length(axis);
                if (length < 1e-9) continue;
                const double p0 = glm::dot(v[0], axis), p1 = glm::dot(v[1], axis), p2 = glm::dot(v[2], axis);
                const double r = glm::dot(glm::abs(axis), Half);
                widest = std::max(widest, std::max(std::min({p0, p1, p2}) - r, -r - std::max({p0, p1, p2})) / length);
            }
        }
        return widest;
    }

    // Whether an axis parts the triangle from the box's core: one of the box's axes, the
    // triangle's normal, or one across a box axis and a triangle edge.
    bool ApartFromBox(const D3* v) const {
        const auto apart = [&](const D3& axis) {
            const double p0 = glm::dot(v[0], axis), p1 = glm::dot(v[1], axis), p2 = glm::dot(v[2], axis);
            const double r = glm::dot(glm::abs(axis), Half);
            return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
        };
        if (apart(glm::cross(v[1] - v[0], v[2] - v[0]))) return true;
        for (int k = 0; k < 3; ++k) {
            D3 axis(0.0);
            axis[k] = 1.0;
            if (apart(axis)) return true;
            for (int e = 0; e < 3; ++e)
                if (apart(glm::cross(axis, v[(e + 1) % 3] - v[e]))) return true;
        }
        return false;
    }

    // How far from from along along (both in the box's frame) the box's core begins (Far if the
    // line misses it).
    double HeightUnderBox(const D3& from, const D3& along) const {
        double enter = -Far, leave = Far;
        for (int k = 0; k < 3; ++k) {
            if (std::abs(along[k]) < 1e-12) {
                if (std::abs(from[k]) > Half[k]) return Far;
                continue;
            }
            double t0 = (-Half[k] - from[k]) / along[k], t1 = (Half[k] - from[k]) / along[k];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0), leave = std::min(leave, t1);
        }
        return enter <= leave && leave >= 0.0 ? enter : Far;
    }

    // Bullet's own answer for one triangle: GJK on the cores, EPA where they overlap. A yes or no
    // needs no depth: cores that overlap touch, and cores apart by more than a tenth of a
    // millimetre either side of the margins are settled by their distance.
    void Nearest(const btVector3* triangle, int partId, int triangleIndex) {
        btTriangleShape face(triangle[0], triangle[1], triangle[2]);
        face.setMargin(static_cast<btScalar>(FieldMargin));
        if (YesNo) {
            btGjkEpaSolver2::sResults apart;
            const btVector3 guess = FieldPose * face.m_vertices1[0] - ShapePose.getOrigin();
            if (btGjkEpaSolver2::Distance(&Shape, ShapePose, &face, FieldPose, guess, apart)) {
                const double gap = apart.distance - Margin - FieldMargin;
                if (gap > Doubt) return;
                if (gap < -Doubt) {
                    Met = true;
                    return;
                }
            } else if (apart.status == btGjkEpaSolver2::sResults::Penetrating) {
                Met = true;
                return;
            }
        }
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver depthSolver;
        btGjkPairDetector gjk(&Shape, &face, &simplex, &depthSolver);
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        const auto within = static_cast<btScalar>(Margin + FieldMargin + Reach);
        input.m_maximumDistanceSquared = within * within;
        input.m_transformA = ShapePose;
        input.m_transformB = FieldPose;
        struct One : btDiscreteCollisionDetectorInterface::Result {
            bool Met = false;
            btVector3 Normal, Point;
            btScalar Depth = 0.f;
            void setShapeIdentifiersA(int, int) override {}
            void setShapeIdentifiersB(int, int) override {}
            void addContactPoint(const btVector3& normal, const btVector3& point, btScalar depth) override {
                Met = true, Normal = normal, Point = point, Depth = depth;
            }
        } one;
        gjk.getClosestPoints(input, one, nullptr);
        if (!one.Met || one.Depth > Reach) return;
        Found.push_back({one.Normal, one.Point, one.Depth, {triangle[0], triangle[1], triangle[2]}, partId, triangleIndex});
    }

    static constexpr double Tie = 1e-4;       // corners this close in height are one face over the plane
    static constexpr double Doubt = 1e-4;     // metres either side of touching left to GJK and EPA
    static constexpr double Far = std::numeric_limits<double>::max();
};

// A box resting on the field meets it at a corner or more per triangle under it; the manifold
// keeps four: the deepest (of those within a millimetre of it, the one farthest out) and the three
// that spread the widest round it, so that the same four come back step after step.
void KeepFour(std::vector<Touch>& found) {
    if (found.size() <= 4) return;
    btVector3 middle(0.f, 0.f, 0.f);
    btScalar deepest = found[0].Depth;
    for (const Touch& t : found) middle += t.Point, deepest = std::min(deepest, t.Depth);
    middle /= static_cast<btScalar>(found.size());
    const auto best = [&](auto score) {
        size_t at = 0;
        btScalar top = -1.f;
        for (size_t i = 0; i < found.size(); ++i)
            if (const btScalar s = score(found[i]); s > top) top = s, at = i;
        return at;
    };
    const size_t first = best([&](const Touch& t) { return t.Depth <= deepest + 1e-3f ? (t.Point - middle).length2() : -1.f; });
    const btVector3 p = found[first].Point;
    const size_t second = best([&](const Touch& t) { return (t.Point - p).length2(); });
    const btVector3 q = found[second].Point;
    const size_t third = best([&](const Touch& t) { return (q - p).cross(t.Point - p).length2(); });
    const btVector3 r = found[third].Point;
    const size_t fourth = best([&](const Touch& t) {
        return (q - p).cross(t.Point - p).length() + (r - q).cross(t.Point - q).length() + (p - r).cross(t.Point - r).length();
    });
    Touch kept[4] = {found[first], found[second], found[third], found[fourth]};
    size_t count = 1;
    for (size_t i = 1; i < 4; ++i) {
        const size_t at[4] = {first, second, third, fourth};
        bool again = false;
        for (size_t j = 0; j < i; ++j) again = again || at[j] == at[i];
        if (!again) kept[count++] = kept[i];
    }
    found.assign(kept, kept + count);
}

// Whether p lies on segment ab.
bool OnSegment(const D3& p, const D3& a, const D3& b) {
    D3 s, t;
    NearestOnSegments(p, p, a, b, s, t);
    return glm::dot(p - t, p - t) < 1e-12;
}

// A box body drops its feature points against the rim of a triangle where the field runs on flat
// across that rim: the box stands over the next triangle, which has given its corners, and the
// rim's point, tilted across the cells' shared edge, only kicked a box sliding over it up and back
// (Bullet's edge correction turns such a normal back to the face's, but needs the field's edge
// table).
void DropFlatRimPoints(std::vector<Touch>& found) {
    const auto face = [](const Touch& t) {
        const D3 a = ToD3(t.Triangle[0]), b = ToD3(t.Triangle[1]), c = ToD3(t.Triangle[2]);
        return glm::normalize(glm::cross(b - a, c - a));
    };
    const auto flatBeyond = [&](const Touch& rim) {
        const D3 n = face(rim);
        for (const Touch& t : found) {
            if (t.Beside || std::abs(glm::dot(face(t), n)) < 1.0 - 1e-9) continue;
            for (int i = 0; i < 3; ++i) {
                const D3 p = ToD3(rim.Triangle[i]), q = ToD3(rim.Triangle[(i + 1) % 3]);
                if (!OnSegment(rim.On, p, q)) continue;
                int shared = 0;
                for (const btVector3& v : t.Triangle) shared += ToD3(v) == p || ToD3(v) == q;
                if (shared == 2) return true;
            }
        }
        return false;
    };
    std::vector<bool> drop(found.size());
    for (size_t i = 0; i < found.size(); ++i) drop[i] = found[i].Beside && flatBeyond(found[i]);
    size_t kept = 0;
    for (size_t i = 0; i < found.size(); ++i)
        if (!drop[i]) found[kept++] = found[i];
    found.resize(kept);
}

// Walks the triangles under a box or convex hull at shapePose for the points within reach of it
// (yesNo: only until one lies at a depth of 0 or less, which the result says). corners is the
// caller's, kept so that a step allocates nothing.
bool WalkHull(const btConvexShape& shape, const btTransform& shapePose, const btConcaveShape& field, const btTransform& fieldPose,
              btScalar reach, btScalar queryReach, bool yesNo, std::vector<D3>& corners, std::vector<Touch>& found) {
    const btTransform inField = fieldPose.inverseTimes(shapePose);
    corners.clear();
    D3 middle(0.0);
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3& half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
        for (int i = 0; i < 8; ++i)
            corners.push_back(ToD3(inField(btVector3(i & 1 ? half.x() : -half.x(), i & 2 ? half.y() : -half.y(), i & 4 ? half.z() : -half.z()))));
        middle = ToD3(inField.getOrigin());
    } else {
        const auto& hull = static_cast<const btConvexHullShape&>(shape);
        for (int i = 0; i < hull.getNumPoints(); ++i) corners.push_back(ToD3(inField(hull.getScaledPoint(i)))), middle += corners.back();
        if (corners.empty()) return false;
        middle /= static_cast<double>(corners.size());
    }
    thread_local std::vector<double> heights;
    HullTriangles walk(corners, heights, shape, shapePose, fieldPose, found);
    walk.Middle = middle;
    walk.YesNo = yesNo;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        walk.Box = true;
        walk.Half = ToD3(static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin());
        walk.FromField = inField.inverse();
        walk.ToField = inField;
    }
    walk.Margin = shape.getMargin();
    walk.FieldMargin = field.getMargin();
    walk.Reach = reach;
    ShapeBoxInField(shape, inField, field.getMargin(), queryReach, walk.BoxMin, walk.BoxMax);
    // The triangles that meet the box come as Bullet's walk hands them, without the ring beside it.
    if (field.getShapeType() == TERRAIN_SHAPE_PROXYTYPE)
        FieldContact::CellTriangles(static_cast<const btHeightfieldTerrainShape&>(field), walk, walk.BoxMin, walk.BoxMax);
    else
        field.processAllTriangles(&walk, walk.BoxMin, walk.BoxMax);
    return walk.Met;
}

class FieldHullAlgorithm : public FieldPairAlgorithm {
public:
    using FieldPairAlgorithm::FieldPairAlgorithm;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* out) override {
        const btCollisionObjectWrapper* convex = Convex(a, b);
        const btCollisionObjectWrapper* field = Field(a, b);
        const btTransform& fieldPose = field->getWorldTransform();
        const auto& shape = static_cast<const btConvexShape&>(*convex->getCollisionShape());
        const auto* fieldShape = static_cast<const btConcaveShape*>(field->getCollisionShape());
        UseManifold(*out, convex, field);
        found.clear();
        WalkHull(shape, convex->getWorldTransform(), *fieldShape, fieldPose, Reach(*out), out->m_closestPointDistanceThreshold, false,
                 corners, found);
        if (convex->getCollisionObject()->hasContactResponse()) DropFlatRimPoints(found);
        KeepFour(found);
        for (const Touch& t : found)
            AddTrianglePoint(*out, field->getCollisionObject(), fieldPose, t.Triangle, t.Part, t.Index, fieldShape->getMargin(), t.Normal,
                             t.Point, t.Depth);
        out->refreshContactPoints();
    }

private:
    std::vector<D3> corners;           // kept between steps so that a step allocates nothing
    std::vector<Touch> found;
};

// The dispatcher's pool hands out blocks the size of its largest own algorithm.
static_assert(sizeof(FieldHullAlgorithm) <= sizeof(btConvexConcaveCollisionAlgorithm));
static_assert(sizeof(FieldContactAlgorithm) <= sizeof(btConvexConcaveCollisionAlgorithm));
static_assert(sizeof(LeaningTriangles) <= sizeof(btConvexConcaveCollisionAlgorithm));

} // namespace

namespace FieldContact {

bool Touches(const btConvexShape& shape, const btTransform& pose, const btConcaveShape& field, const btTransform& fieldPose) {
    thread_local std::vector<D3> corners;
    thread_local std::vector<Touch> found;
    found.clear();
    // Every cull holds a lower bound on a triangle's depths, so a reach of 0 drops only triangles
    // that cannot touch.
    return WalkHull(shape, pose, field, fieldPose, 0.f, 0.f, true, corners, found);
}

void Register(btCollisionDispatcher& dispatcher) {
    RegisterBothWays<FieldContactAlgorithm>(dispatcher, SPHERE_SHAPE_PROXYTYPE);
    RegisterBothWays<FieldContactAlgorithm>(dispatcher, CAPSULE_SHAPE_PROXYTYPE);
    RegisterBothWays<FieldHullAlgorithm>(dispatcher, BOX_SHAPE_PROXYTYPE);
    RegisterBothWays<FieldHullAlgorithm>(dispatcher, CONVEX_HULL_SHAPE_PROXYTYPE);
}

void AnswerInFull(bool full) { answerInFull = full; }

void CellTriangles(const btHeightfieldTerrainShape& field, btTriangleCallback& callback, const btVector3& low,
                   const btVector3& high) {
    const int width = FieldLayout::Columns(field);
    const int columns = width - 1, rows = FieldLayout::Rows(field) - 1;
    // Bullet's layout otherwise, or a box that is no box: Bullet's walk.
    if (!FieldLayout::Plain(field) || columns < 1 || rows < 1 || !(low.x() <= high.x()) || !(low.z() <= high.z())) {
        field.processAllTriangles(&callback, low, high);
        return;
    }
    const btVector3& scale = field.getLocalScaling();
    const btScalar halfWidth = FieldLayout::Width(field) / btScalar(2.0), halfLength = FieldLayout::Length(field) / btScalar(2.0);
    const auto [x0, x1] = CellsAcross(columns, low.x(), high.x(), halfWidth, scale.x());
    const auto [z0, z1] = CellsAcross(rows, low.z(), high.z(), halfLength, scale.z());
    // A sample as Bullet's getVertex makes it.
    const float* heights = FieldLayout::Heights(field);
    const btScalar middle = FieldLayout::Middle(field);
    auto sample = [&](int x, int z) {
        return btVector3(-halfWidth + x, heights[z * width + x] - middle, -halfLength + z) * scale;
    };
    btVector3 first[3], second[3];
    for (int j = z0; j < z1; ++j) {
        btVector3 near = sample(x0, j), far = sample(x0, j + 1);     // the cell's corners at x: rows j and j + 1
        for (int x = x0; x < x1; ++x) {
            const btVector3 nearNext = sample(x + 1, j), farNext = sample(x + 1, j + 1);
            first[0] = near, first[1] = far, first[2] = nearNext;
            callback.processTriangle(first, 2 * x, j);
            second[0] = nearNext, second[1] = far, second[2] = farNext;
            callback.processTriangle(second, 2 * x + 1, j);
            near = nearNext, far = farNext;
        }
    }
}

} // namespace FieldContact
