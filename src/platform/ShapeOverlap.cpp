#include "platform/ShapeOverlap.h"

#include "platform/FieldContact.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace {

constexpr btScalar Doubt = 1e-4f;         // metres either side of touching left to the full test

ShapeOverlap::Answer Compare(btScalar distance, btScalar reach) {
    if (distance < reach - Doubt) return ShapeOverlap::Answer::Overlapping;
    if (distance > reach + Doubt) return ShapeOverlap::Answer::Apart;
    return ShapeOverlap::Answer::Unsure;
}

btVector3 NearestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    if (length2 <= 0.f) return a;
    return a + ab * std::clamp((p - a).dot(ab) / length2, btScalar(0), btScalar(1));
}

// A sphere's centre against the other shape's core: spheres, capsules (a segment) and boxes (the
// box inside its margin, which rounds its edges as Bullet's sphere and box test does).
bool SphereAgainst(const btSphereShape& sphere, const btTransform& spherePose, const btConvexShape& other,
                   const btTransform& otherPose, ShapeOverlap::Answer& answer) {
    const btVector3 centre = otherPose.invXform(spherePose.getOrigin());
    const btScalar radius = sphere.getRadius();
    switch (other.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        answer = Compare(centre.length(), radius + static_cast<const btSphereShape&>(other).getRadius());
        return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(other);
        btVector3 half(0.f, 0.f, 0.f);
        half[capsule.getUpAxis()] = capsule.getHalfHeight();
        answer = Compare((centre - NearestOnSegment(centre, -half, half)).length(), radius + capsule.getRadius());
        return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(other);
        const btVector3 half = box.getHalfExtentsWithoutMargin();
        btVector3 nearest = centre;
        for (int axis = 0; axis < 3; ++axis) nearest[axis] = std::clamp(centre[axis], -half[axis], half[axis]);
        answer = Compare((centre - nearest).length(), radius + box.getMargin());
        return true;
    }
    default:
        return false;
    }
}

// A sphere against a box of space that holds a shape, margin and all: overlapping when the box's
// farthest corner lies inside the sphere, apart when its nearest point lies outside, else unsure
// (the shape itself decides).
ShapeOverlap::Answer SphereAgainstBounds(const btVector3& centre, btScalar radius, const btVector3& low, const btVector3& high) {
    btScalar nearest2 = 0.f, farthest2 = 0.f;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar below = low[axis] - centre[axis], above = centre[axis] - high[axis];
        const btScalar out = std::max({below, above, btScalar(0)});
        const btScalar far = std::max(-below, -above);
        nearest2 += out * out;
        farthest2 += far * far;
    }
    const btScalar inner = radius - Doubt, outer = radius + Doubt;
    if (inner > 0.f && farthest2 < inner * inner) return ShapeOverlap::Answer::Overlapping;
    if (nearest2 > outer * outer) return ShapeOverlap::Answer::Apart;
    return ShapeOverlap::Answer::Unsure;
}

// A box sensor's answer for a shape from the shape's box alone, a centimetre to spare either way:
// that box wholly inside the sensor's core (where the sensor's rounded edges do not reach) overlaps
// it, and clear of the whole sensor along one of its axes does not. A zone over the battlefield
// settles each soldier in it so, not by GJK.
ShapeOverlap::Answer BoxAgainstBounds(const btBoxShape& box, const btTransform& pose, const btVector3& low,
                                      const btVector3& high) {
    constexpr btScalar Spare = 0.01f;
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 centre = ((low + high) * 0.5f - pose.getOrigin()) * basis;      // in the box's frame
    const btVector3 reach = ((high - low) * 0.5f) * basis.absolute();
    const btVector3 core = box.getHalfExtentsWithoutMargin(), whole = box.getHalfExtentsWithMargin();
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const btScalar off = btFabs(centre[i]);
        if (off - reach[i] > whole[i] + Spare) return ShapeOverlap::Answer::Apart;
        inside = inside && off + reach[i] < core[i] - Spare;
    }
    return inside ? ShapeOverlap::Answer::Overlapping : ShapeOverlap::Answer::Unsure;
}

// Only a box at least 8 m across every way (a zone over the battlefield) is worth the bounds: a
// smaller one (a tank's sensor) seldom holds an object whole, and they would cost more than they settle.
bool IsZone(const btConvexShape& shape) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    return std::min({half.x(), half.y(), half.z()}) >= 4.f;
}

// A zone's answer for the whole of other from other's box: every convex part of a shape inside the
// zone overlaps it. A mesh's or height field's triangles may stand anywhere in their box, and are
// left to the tests. True when settled so.
bool ZoneSettles(const btBoxShape& zone, const btTransform& pose, const btCollisionObject& other,
                 ShapeOverlap::PartCall<void(const btCollisionShape&)> overlapping) {
    const btCollisionShape& whole = *other.getCollisionShape();
    btVector3 low, high;
    whole.getAabb(other.getWorldTransform(), low, high);
    const ShapeOverlap::Answer answer = BoxAgainstBounds(zone, pose, low, high);
    if (answer == ShapeOverlap::Answer::Apart) return true;
    if (answer == ShapeOverlap::Answer::Unsure) return false;
    if (whole.isConvex()) {
        overlapping(whole);
        return true;
    }
    if (!whole.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(whole);
    const int count = compound.getNumChildShapes();
    for (int i = 0; i < count; ++i)
        if (!compound.getChildShape(i)->isConvex()) return false;
    for (int i = 0; i < count; ++i) overlapping(*compound.getChildShape(i));
    return true;
}

// The shapes a sphere meets in closed form, cheaper than their bounds.
bool InClosedForm(const btCollisionShape& shape) {
    const int kind = shape.getShapeType();
    return kind == SPHERE_SHAPE_PROXYTYPE || kind == CAPSULE_SHAPE_PROXYTYPE || kind == BOX_SHAPE_PROXYTYPE;
}

// Whether a point (from a box's centre, in the world's axes) lies inside the box by more than depth
// along each of its axes.
bool DeepInside(const btVector3& point, const btMatrix3x3& basis, const btVector3& half, btScalar depth) {
    return std::fabs(basis.tdotx(point)) < half.x() - depth && std::fabs(basis.tdoty(point)) < half.y() - depth &&
           std::fabs(basis.tdotz(point)) < half.z() - depth;
}

// Two boxes as Bullet's box and box test has them: sharp, their margins inside their sizes. The
// separating axis test on the 15 axes; within a few centimetres of touching that test's own contact
// finding decides, so those pairs are left to it.
constexpr btScalar BoxDoubt = 0.03f;
ShapeOverlap::Answer BoxAgainstBox(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b,
                                   const btTransform& poseB) {
    const btVector3 ha = a.getHalfExtentsWithMargin(), hb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ra = poseA.getBasis();
    const btMatrix3x3& rb = poseB.getBasis();
    const btVector3 between = poseB.getOrigin() - poseA.getOrigin();
    // One box's centre deep inside the other puts every axis's gap below the doubt (the axes' sums
    // round by far less than the slack), so the 15 axes are not needed: a box sensor mostly holds
    // the parts it asks about.
    const btScalar doubt = BoxDoubt + 2e-5f * (ha[0] + ha[1] + ha[2] + hb[0] + hb[1] + hb[2]);
    const btScalar deep = doubt + 1e-4f * (std::fabs(between.x()) + std::fabs(between.y()) + std::fabs(between.z()) +
                                           ha[0] + ha[1] + ha[2] + hb[0] + hb[1] + hb[2]);
    if (DeepInside(between, ra, ha, deep) || DeepInside(-between, rb, hb, deep)) return ShapeOverlap::Answer::Overlapping;
    btVector3 axesA[3], axesB[3];
    for (int i = 0; i < 3; ++i) {
        axesA[i] = ra.getColumn(i);
        axesB[i] = rb.getColumn(i);
    }
    btScalar widest = -BT_LARGE_FLOAT;           // the largest gap along any axis; below 0 all overlap
    auto along = [&](const btVector3& axis) {
        const btScalar length = axis.length();
        if (length < 1e-6f) return;              // parallel edges: their faces' axes decide
        const btVector3 n = axis / length;
        btScalar reach = 0.f;
        for (int i = 0; i < 3; ++i) reach += ha[i] * std::fabs(axesA[i].dot(n)) + hb[i] * std::fabs(axesB[i].dot(n));
        widest = std::max(widest, std::fabs(between.dot(n)) - reach);
    };
    for (int i = 0; i < 3; ++i) {
        along(axesA[i]);
        along(axesB[i]);
        for (int j = 0; j < 3; ++j) along(axesA[i].cross(axesB[j]));
    }
    if (widest < -doubt) return ShapeOverlap::Answer::Overlapping;
    if (widest > doubt) return ShapeOverlap::Answer::Apart;
    return ShapeOverlap::Answer::Unsure;
}

// A capsule whose core (its segment) lies inside a box's core: GJK on the cores finds them inside
// each other, so the pair overlaps by the capsule's radius and more. A box sensor mostly holds the
// soldiers it asks about.
bool BoxHoldsCapsule(const btBoxShape& box, const btTransform& boxPose, const btCapsuleShape& capsule,
                     const btTransform& capsulePose) {
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btVector3 centre = capsulePose.getOrigin() - boxPose.getOrigin();
    const btVector3 along = capsulePose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    const btScalar slack = 1e-4f * (std::fabs(centre.x()) + std::fabs(centre.y()) + std::fabs(centre.z()) + half.x() +
                                    half.y() + half.z() + capsule.getHalfHeight());
    return DeepInside(centre + along, boxPose.getBasis(), half, slack) &&
           DeepInside(centre - along, boxPose.getBasis(), half, slack);
}

} // namespace

namespace ShapeOverlap {

Answer Convex(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    Answer answer = Answer::Unsure;
    if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        SphereAgainst(static_cast<const btSphereShape&>(a), poseA, b, poseB, answer))
        return answer;
    if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        SphereAgainst(static_cast<const btSphereShape&>(b), poseB, a, poseA, answer))
        return answer;
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return BoxAgainstBox(static_cast<const btBoxShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB);
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
        BoxHoldsCapsule(static_cast<const btBoxShape&>(a), poseA, static_cast<const btCapsuleShape&>(b), poseB))
        return Answer::Overlapping;
    if (b.getShapeType() == BOX_SHAPE_PROXYTYPE && a.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
        BoxHoldsCapsule(static_cast<const btBoxShape&>(b), poseB, static_cast<const btCapsuleShape&>(a), poseA))
        return Answer::Overlapping;
    // GJK on the cores; the margins make up the rest of the reach.
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, results))
        return Compare(results.distance, a.getMargin() + b.getMargin());
    return results.status == btGjkEpaSolver2::sResults::Penetrating ? Answer::Overlapping : Answer::Unsure;
}

// One triangle of a field as Bullet's full test has it, for the answers too near to call: its GJK
// and depth solver on the world poses, reporting within the same reach; touching at a depth of 0
// or less.
bool TriangleTouches(const btConvexShape& shape, const btTransform& pose, const btConcaveShape& field,
                     const btTransform& fieldPose, const btTriangleShape& triangle) {
    struct Deepest : btDiscreteCollisionDetectorInterface::Result {
        bool Touching = false;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override { Touching |= depth <= 0.f; }
    };
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depthSolver;
    btGjkPairDetector gjk(&shape, &triangle, &simplex, &depthSolver);
    btGjkPairDetector::ClosestPointInput input;
    const btScalar breaking = std::min(shape.getContactBreakingThreshold(gContactBreakingThreshold),
                                       field.getContactBreakingThreshold(gContactBreakingThreshold));
    const btScalar reach = shape.getMargin() + triangle.getMargin() + breaking;
    input.m_maximumDistanceSquared = reach * reach;
    input.m_transformA = pose;
    input.m_transformB = fieldPose;
    Deepest result;
    gjk.getClosestPoints(input, result, nullptr);
    return result.Touching;
}

Answer Triangles(const btConvexShape& shape, const btTransform& pose, const btConcaveShape& field,
                 const btTransform& fieldPose) {
    // Boxes and hulls on a height field have the field contact's own answer, the full test's.
    const int kind = shape.getShapeType();
    if (field.getShapeType() == TERRAIN_SHAPE_PROXYTYPE && (kind == BOX_SHAPE_PROXYTYPE || kind == CONVEX_HULL_SHAPE_PROXYTYPE))
        return FieldContact::Touches(shape, pose, field, fieldPose) ? Answer::Overlapping : Answer::Apart;
    // The triangles Bullet's own test would take: those meeting the shape's box in the field's
    // frame, grown by the field's margin. A triangle whose own box misses it cannot touch.
    struct Walk : btTriangleCallback {
        const btConvexShape& Shape;
        const btTransform &Pose, &FieldPose;
        const btConcaveShape& Field;
        btTransform Local;
        btScalar Margin;
        btVector3 Low, High;
        Answer Found = Answer::Apart;
        Walk(const btConvexShape& s, const btTransform& pose, const btConcaveShape& field, const btTransform& fieldPose)
            : Shape(s), Pose(pose), FieldPose(fieldPose), Field(field), Local(fieldPose.inverse() * pose), Margin(field.getMargin()) {
            Shape.getAabb(Local, Low, High);
            const btVector3 grow(Margin, Margin, Margin);
            Low -= grow;
            High += grow;
        }
        void processTriangle(btVector3* corners, int, int) override {
            if (Found != Answer::Apart || !TestTriangleAgainstAabb2(corners, Low, High)) return;
            btTriangleShape triangle(corners[0], corners[1], corners[2]);
            triangle.setMargin(Margin);
            Answer answer = Convex(Shape, Local, triangle, btTransform::getIdentity());
            if (answer == Answer::Unsure)
                answer = TriangleTouches(Shape, Pose, Field, FieldPose, triangle) ? Answer::Overlapping : Answer::Apart;
            Found = answer;
        }
    };
    Walk walk(shape, pose, field, fieldPose);
    field.processAllTriangles(&walk, walk.Low, walk.High);
    return walk.Found;
}

bool Parts(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& other,
           PartCall<bool(const btCollisionShape&)> wanted, PartCall<void(const btCollisionShape&)> overlapping) {
    if (IsZone(shape) && ZoneSettles(static_cast<const btBoxShape&>(shape), pose, other, overlapping)) return true;
    const btCollisionShape& whole = *other.getCollisionShape();
    const btTransform& otherPose = other.getWorldTransform();
    // A sphere's answer for a box of space is plain: the box wholly inside it overlaps it, wholly
    // outside does not. The whole compound's box often settles every child at once (a sensor
    // reaching a hundred metres over a vehicle), each child's own box most of the others.
    const bool sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btVector3& centre = pose.getOrigin();
    const btScalar radius = sphere ? static_cast<const btSphereShape&>(shape).getRadius() : btScalar(0);
    if (whole.isConvex()) {
        Answer answer = Answer::Unsure;
        if (sphere && !InClosedForm(whole)) {
            btVector3 wholeLow, wholeHigh;
            whole.getAabb(otherPose, wholeLow, wholeHigh);
            answer = SphereAgainstBounds(centre, radius, wholeLow, wholeHigh);
        }
        if (answer == Answer::Unsure) answer = Convex(shape, pose, static_cast<const btConvexShape&>(whole), otherPose);
        if (answer == Answer::Unsure) return false;
        if (answer == Answer::Overlapping) overlapping(whole);
        return true;
    }
    if (whole.isConcave()) {
        // Bullet meets a sphere and a triangle in closed form, and spheres and capsules meet a
        // height field through its own contact algorithm: those keep the full test.
        const int kind = shape.getShapeType();
        if (kind == SPHERE_SHAPE_PROXYTYPE || (kind == CAPSULE_SHAPE_PROXYTYPE && whole.getShapeType() == TERRAIN_SHAPE_PROXYTYPE))
            return false;
        const Answer answer = Triangles(shape, pose, static_cast<const btConcaveShape&>(whole), otherPose);
        if (answer == Answer::Unsure) return false;
        if (answer == Answer::Overlapping) overlapping(whole);
        return true;
    }
    if (!whole.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(whole);
    const int count = compound.getNumChildShapes();
    if (sphere) {
        btVector3 wholeLow, wholeHigh;
        compound.getAabb(otherPose, wholeLow, wholeHigh);
        const Answer all = SphereAgainstBounds(centre, radius, wholeLow, wholeHigh);
        if (all == Answer::Apart) return true;
        if (all == Answer::Overlapping) {
            // Nothing left to test: a convex child goes straight to the caller, whose own filter
            // is the one wanted applies.
            for (int i = 0; i < count; ++i) {
                const btCollisionShape& child = *compound.getChildShape(i);
                if (child.isConvex()) overlapping(child);
                else if (wanted(child)) return false;
            }
            return true;
        }
    }
    btVector3 low, high;
    shape.getAabb(pose, low, high);
    for (int i = 0; i < count; ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        if (!wanted(child)) continue;
        const btTransform childPose = otherPose * compound.getChildTransform(i);
        btVector3 childLow, childHigh;
        child.getAabb(childPose, childLow, childHigh);
        if (!TestAabbAgainstAabb2(low, high, childLow, childHigh)) continue;
        if (!child.isConvex()) return false;
        Answer answer = sphere ? SphereAgainstBounds(centre, radius, childLow, childHigh) : Answer::Unsure;
        if (answer == Answer::Unsure) answer = Convex(shape, pose, static_cast<const btConvexShape&>(child), childPose);
        if (answer == Answer::Unsure) return false;
        if (answer == Answer::Overlapping) overlapping(child);
    }
    return true;
}

} // namespace ShapeOverlap
