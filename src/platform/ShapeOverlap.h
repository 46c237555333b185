#pragma once
// Whether a trigger's shape overlaps another object's, as yes or no: a sensor needs only that,
// where Bullet's contact test works out every contact point of every child and, for shapes that
// sink into each other, how deep. Spheres against spheres, capsules and boxes are answered in
// closed form, other convex pairs by GJK without the depth search, meshes and height fields
// triangle by triangle (boxes and hulls on a height field by the field contact's own test).

#include <functional>

class btCollisionObject;
class btCollisionShape;
class btConcaveShape;
class btConvexShape;
class btTransform;

namespace ShapeOverlap {

enum class Answer { Apart, Overlapping, Unsure };

// Two convex shapes at their poses, margins included: overlapping where the contact test finds a
// point at a distance of 0 or less. Unsure within a tenth of a millimetre of touching, or when GJK
// gives up.
Answer Convex(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB);

// Whether the convex shape overlaps a triangle of a mesh or height field, walking the triangles
// under it and stopping at the first that overlaps.
Answer Triangles(const btConvexShape& shape, const btTransform& pose, const btConcaveShape& field,
                 const btTransform& fieldPose);

// Calls overlapping with each part of other (its shape, or each child of a compound that wanted
// lets through) that the convex shape overlaps: the caller passes over the children of a collider
// it has already found. False when a part cannot be settled so (a compound's mesh child, a sphere
// or capsule on a height field, an unsure answer): the caller then runs the full contact test on
// the pair.
bool Parts(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& other,
           const std::function<bool(const btCollisionShape&)>& wanted,
           const std::function<void(const btCollisionShape&)>& overlapping);

} // namespace ShapeOverlap
