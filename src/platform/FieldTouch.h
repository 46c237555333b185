#pragma once
#include <LinearMath/btVector3.h>

// Whether a sphere or a capsule touches a height field, decided from the heights under it where
// they settle it: a sample point inside the shape is a touch; a shape above the highest sample (or
// below the lowest) under its footprint is none. Anything within a centimetre of either answer is
// left to the triangle test, so the answers are the triangle test's.
// Points are in the field's own frame measured from its corner sample: x along columns, z along
// rows, y up from the field's zero height.
namespace FieldTouch {

enum class Answer { None, Touching, Unsure };

struct Field {
    const float* Heights = nullptr;  // rows of columns, normalised 0..1
    int Resolution = 0;              // samples per side
    btVector3 Scale{1.f, 1.f, 1.f};  // metres per column, per unit of height, per row
};

// A capsule is the segment a..b with a radius; a sphere is the segment of one point.
Answer Capsule(const Field& field, const btVector3& a, const btVector3& b, float radius);

} // namespace FieldTouch
