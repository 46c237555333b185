#include "platform/FieldContact.h"

#include <cmath>
#include <new>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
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

// The nearest points of segment pq (a point when p == q) and triangle abc: a segment that misses
// the triangle comes nearest at one of its ends or at one of the triangle's edges.
Nearest SegmentTriangle(const D3& p, const D3& q, const D3& a, const D3& b, const D3& c) {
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
        consider(q, NearestOnTriangle(q, a, b, c));
        const D3 corners[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            D3 s, t;
            NearestOnSegments(p, q, corners[i], corners[(i + 1) % 3], s, t);
            consider(s, t);
        }
    }
    best.Distance = std::sqrt(bestSq);
    return best;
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
        const Nearest n = SegmentTriangle(P, Q, a, b, c);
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
        // The point and normal are given in the manifold's order, shape first, which the result
        // turns round itself when its pair came field first. The triangle stands in for the field
        // on the field's side of the result, as in Bullet's own test, so that the world's edge
        // correction finds it: that side is found by its object, since a compound's child comes
        // to this test shape first whichever side of the result its compound is.
        const bool fieldFirst = Out.getBody0Internal() == FieldObject;
        const btCollisionObjectWrapper* field = fieldFirst ? Out.getBody0Wrap() : Out.getBody1Wrap();
        btTriangleShape face(triangle[0], triangle[1], triangle[2]);
        face.setMargin(static_cast<btScalar>(FieldMargin));
        btCollisionObjectWrapper faceWrap(field, &face, FieldObject, FieldPose, partId, triangleIndex);
        if (fieldFirst) {
            Out.setBody0Wrap(&faceWrap);
            Out.setShapeIdentifiersA(partId, triangleIndex);
        } else {
            Out.setBody1Wrap(&faceWrap);
            Out.setShapeIdentifiersB(partId, triangleIndex);
        }
        Out.addContactPoint(worldNormal, worldPoint, static_cast<btScalar>(depth));
        if (fieldFirst) Out.setBody0Wrap(field);
        else Out.setBody1Wrap(field);
    }
};

class FieldContactAlgorithm : public btActivatingCollisionAlgorithm {
public:
    FieldContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                          const btCollisionObjectWrapper* b, bool swapped)
        : btActivatingCollisionAlgorithm(ci, a, b), info(ci), swapped(swapped) {
        // The manifold names the shape first, as Bullet's own convex against concave test does.
        manifold = m_dispatcher->getNewManifold(Convex(a, b)->getCollisionObject(), Field(a, b)->getCollisionObject());
    }

    ~FieldContactAlgorithm() override {
        if (manifold) m_dispatcher->releaseManifold(manifold);
        if (leaning) {
            leaning->~btConvexConcaveCollisionAlgorithm();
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
                Leaning(a, b).processCollision(a, b, dispatchInfo, out);
                return;
            }
        } else {
            radius = static_cast<const btSphereShape*>(shape)->getRadius();
        }
        if (leaning) {
            btManifoldArray stale;
            leaning->getAllContactManifolds(stale);
            for (int i = 0; i < stale.size(); ++i) stale[i]->clearManifold();
        }
        out->setPersistentManifold(manifold);
        manifold->setBodies(convex->getCollisionObject(), field->getCollisionObject());

        const auto* fieldShape = static_cast<const btConcaveShape*>(field->getCollisionShape());
        TriangleContacts contacts(*out, field->getCollisionObject(), fieldPose);
        contacts.Radius = radius;
        contacts.P = ToD3(inField(-axis));
        contacts.Q = ToD3(inField(axis));
        contacts.FieldMargin = fieldShape->getMargin();
        contacts.Reach = manifold->getContactBreakingThreshold() + out->m_closestPointDistanceThreshold;
        // The triangles Bullet would test: those whose boxes meet the shape's box, grown by the
        // field's margin and the query's reach.
        shape->getAabb(inField, contacts.BoxMin, contacts.BoxMax);
        const btScalar extra = fieldShape->getMargin() + out->m_closestPointDistanceThreshold;
        contacts.BoxMin -= btVector3(extra, extra, extra);
        contacts.BoxMax += btVector3(extra, extra, extra);
        fieldShape->processAllTriangles(&contacts, contacts.BoxMin, contacts.BoxMax);
        out->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1.f;        // swept bodies are met by the world's convex sweep, not here
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold) manifolds.push_back(manifold);
        if (leaning) leaning->getAllContactManifolds(manifolds);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(FieldContactAlgorithm));
            return new (memory) FieldContactAlgorithm(ci, a, b, m_swapped);
        }
    };

private:
    static constexpr btScalar Upright = 0.9f;          // the axis's rise in the field's frame: within 25°

    btConvexConcaveCollisionAlgorithm& Leaning(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
        if (!leaning) {
            void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConcaveCollisionAlgorithm));
            leaning = new (memory) btConvexConcaveCollisionAlgorithm(info, a, b, swapped);
        }
        return *leaning;
    }

    const btCollisionObjectWrapper* Convex(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) const {
        return swapped ? b : a;
    }
    const btCollisionObjectWrapper* Field(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) const {
        return swapped ? a : b;
    }

    btCollisionAlgorithmConstructionInfo info;
    btPersistentManifold* manifold = nullptr;
    btConvexConcaveCollisionAlgorithm* leaning = nullptr;   // Bullet's test, made for the first lean
    bool swapped;
};

FieldContactAlgorithm::CreateFunc& ShapeFirst() {
    static FieldContactAlgorithm::CreateFunc f;
    return f;
}

FieldContactAlgorithm::CreateFunc& FieldFirst() {
    static FieldContactAlgorithm::CreateFunc f = [] {
        FieldContactAlgorithm::CreateFunc g;
        g.m_swapped = true;
        return g;
    }();
    return f;
}

} // namespace

namespace FieldContact {

void Register(btCollisionDispatcher& dispatcher) {
    for (int shape : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(shape, TERRAIN_SHAPE_PROXYTYPE, &ShapeFirst());
        dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, shape, &FieldFirst());
        dispatcher.registerClosestPointsCreateFunc(shape, TERRAIN_SHAPE_PROXYTYPE, &ShapeFirst());
        dispatcher.registerClosestPointsCreateFunc(TERRAIN_SHAPE_PROXYTYPE, shape, &FieldFirst());
    }
}

} // namespace FieldContact
