#pragma once
// Contacts of spheres and capsules with height fields, worked out exactly: the closest points
// between the shape's segment (a sphere's centre) and each triangle of the cells under it. Bullet
// runs a GJK for every one of those triangles, every step, for every person standing on the
// ground; these are the same points, normals and depths in closed form.

class btCollisionDispatcher;

namespace FieldContact {

// Hands sphere and capsule pairs with height fields, either way round, to the closed-form test,
// for the step's contacts and for contact queries alike.
void Register(btCollisionDispatcher& dispatcher);

} // namespace FieldContact
