#pragma once
// Contacts of shapes with height fields, in place of Bullet's GJK for every triangle of the cells
// under a shape, every step. Spheres and capsules: the closest points between the shape's segment
// (a sphere's centre) and each triangle, in closed form. Boxes and convex hulls (a compound's
// children among them, child by child): the triangles the shape's core is held off from are
// dropped at once; the nearest points come from the triangle's plane against the shape's corners,
// or a box's features, kept to four; Bullet's GJK and EPA answer the rest.

class btCollisionDispatcher;
class btConcaveShape;
class btConvexShape;
class btHeightfieldTerrainShape;
class btTransform;
class btTriangleCallback;
class btVector3;

namespace FieldContact {

// Hands sphere, capsule, box and convex hull pairs with height fields, either way round, to these
// tests, for the step's contacts and for contact queries alike.
void Register(btCollisionDispatcher& dispatcher);

// Spheres and capsules: every triangle under the shape, over Bullet's own walk of the cells, goes
// through the whole exact test, with no bounds skipping the triangles out of reach or the
// features that cannot be nearest; boxes: every feature of the box and the triangle is weighed.
// The tests' reference.
void AnswerInFull(bool full);

// The triangles of the field's cells that meet the box (in the field's frame), handed on as
// Bullet's own walk hands them, in its order and with its indices, but without the ring of cells
// about the box that walk also visits, whose triangles all lie clear of the box.
void CellTriangles(const btHeightfieldTerrainShape& field, btTriangleCallback& callback, const btVector3& low,
                   const btVector3& high);

// Whether a box or convex hull touches a height field as a sensor's contact test has it (a point at
// a depth of 0 or less), stopping at the first triangle that settles it.
bool Touches(const btConvexShape& shape, const btTransform& pose, const btConcaveShape& field, const btTransform& fieldPose);

} // namespace FieldContact
