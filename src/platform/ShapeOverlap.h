#pragma once
// Whether a trigger's shape overlaps another object's, as yes or no: a sensor needs only that,
// where Bullet's contact test works out every contact point of every child and, for shapes that
// sink into each other, how deep. Spheres against spheres, capsules and boxes are answered in
// closed form, as are a box holding a box's centre or a capsule's segment deep inside, and a zone
// (a box 8 m across every way) holding an object's box whole or clear of it; other
// convex pairs by GJK without the depth search, meshes and height fields
// triangle by triangle (boxes and hulls on a height field by the field contact's own test).

#include <type_traits>

class btCollisionObject;
class btCollisionShape;
class btConcaveShape;
class btConvexShape;
class btTransform;

namespace ShapeOverlap {

enum class Answer { Apart, Overlapping, Unsure };

// A call passed down by reference, without the copy or allocation of a std::function: it lives
// only as long as the call it is passed to.
template <typename Signature> class PartCall;
template <typename R, typename... Args> class PartCall<R(Args...)> {
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, PartCall>)
    PartCall(const F& f)
        : object(&f), call([](const void* o, Args... args) -> R { return (*static_cast<const F*>(o))(args...); }) {}
    R operator()(Args... args) const { return call(object, args...); }

private:
    const void* object;
    R (*call)(const void*, Args...);
};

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
// it has already found. Where no test is left to spare, a part may reach overlapping without
// wanted having been asked: overlapping filters as wanted does. False when a part cannot be settled so (a compound's mesh child, a sphere
// or capsule on a height field, an unsure answer): the caller then runs the full contact test on
// the pair.
bool Parts(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& other,
           PartCall<bool(const btCollisionShape&)> wanted, PartCall<void(const btCollisionShape&)> overlapping);

} // namespace ShapeOverlap
