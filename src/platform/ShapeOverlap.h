#pragma once
// Whether a trigger's shape overlaps another object's, as yes or no: a sensor needs only that,
// where Bullet's contact test works out every contact point of every child and, for shapes that
// sink into each other, how deep. Spheres against spheres, capsules and boxes are answered in
// closed form, other convex pairs by GJK without the depth search.

#include <functional>

class btCollisionObject;
class btCollisionShape;
class btConvexShape;
class btTransform;

namespace ShapeOverlap {

enum class Answer { Apart, Overlapping, Unsure };

// Two convex shapes at their poses, margins included: overlapping where the contact test finds a
// point at a distance of 0 or less. Unsure within a tenth of a millimetre of touching, or when GJK
// gives up.
Answer Convex(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB);

// Calls overlapping with each part of other (its shape, or each child of a compound) that the
// convex shape overlaps. False when a part cannot be settled so (a mesh, a height field, an unsure
// answer): the caller then runs the full contact test on the pair.
bool Parts(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& other,
           const std::function<void(const btCollisionShape&)>& overlapping);

} // namespace ShapeOverlap
