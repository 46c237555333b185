#include "platform/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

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
    // GJK on the cores; the margins make up the rest of the reach.
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, results))
        return Compare(results.distance, a.getMargin() + b.getMargin());
    return results.status == btGjkEpaSolver2::sResults::Penetrating ? Answer::Overlapping : Answer::Unsure;
}

bool Parts(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& other,
           const std::function<void(const btCollisionShape&)>& overlapping) {
    const btCollisionShape& whole = *other.getCollisionShape();
    const btTransform& otherPose = other.getWorldTransform();
    if (whole.isConvex()) {
        const Answer answer = Convex(shape, pose, static_cast<const btConvexShape&>(whole), otherPose);
        if (answer == Answer::Unsure) return false;
        if (answer == Answer::Overlapping) overlapping(whole);
        return true;
    }
    if (!whole.isCompound()) return false;
    btVector3 low, high;
    shape.getAabb(pose, low, high);
    const auto& compound = static_cast<const btCompoundShape&>(whole);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        const btTransform childPose = otherPose * compound.getChildTransform(i);
        btVector3 childLow, childHigh;
        child.getAabb(childPose, childLow, childHigh);
        if (!TestAabbAgainstAabb2(low, high, childLow, childHigh)) continue;
        if (!child.isConvex()) return false;
        const Answer answer = Convex(shape, pose, static_cast<const btConvexShape&>(child), childPose);
        if (answer == Answer::Unsure) return false;
        if (answer == Answer::Overlapping) overlapping(child);
    }
    return true;
}

} // namespace ShapeOverlap
