/*
 * Settles whether a sphere or capsule touches a height field from the samples alone, and answers
 * Unsure where they do not show it. Capsule first looks for samples well inside the shape, then
 * compares the shape's vertical span with the lowest and highest samples about its footprint.
 * Doubt narrows both tests, so a graze or a near miss ends as Unsure. No state is kept between
 * calls.
 */
#include "platform/FieldTouch.h"

#include <algorithm>
#include <cmath>

namespace FieldTouch {
namespace {

// Closer to a boundary than this and the triangle test decides.
constexpr float Doubt = 0.01f;

btVector3 Sample(const Field& f, int column, int row) {
    return btVector3(static_cast<float>(column) * f.Scale.x(), f.Heights[row * f.Resolution + column] * f.Scale.y(),
                     static_cast<float>(row) * f.Scale.z());
}

// The projection is clamped to the segment's ends. A sphere gives a == b, where t stays 0 instead
// of dividing by zero and the distance is taken from a.
float SegmentDistance2(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const float length2 = ab.length2();
    float t = length2 > 0.f ? (p - a).dot(ab) / length2 : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    return (p - (a + ab * t)).length2();
}

// The samples of the cell under a point (clamped to the field) inside the capsule by more than the
// doubt.
bool CellCornerInside(const Field& f, const btVector3& point, const btVector3& a, const btVector3& b, float radius) {
    const int last = f.Resolution - 1;
    const int column = std::clamp(static_cast<int>(std::floor(point.x() / f.Scale.x())), 0, last);
    const int row = std::clamp(static_cast<int>(std::floor(point.z() / f.Scale.z())), 0, last);
    const float inner = radius - Doubt;
    // A negative inner would turn positive once squared: a radius of 0.004 gives -0.006, and
    // samples within 0.006 of the axis would count as inside.
    if (inner <= 0.f) return false;
    for (int dr = 0; dr < 2; ++dr)
        for (int dc = 0; dc < 2; ++dc) {
            const int c = std::min(column + dc, last), r = std::min(row + dr, last);
            if (SegmentDistance2(Sample(f, c, r), a, b) < inner * inner) return true;
        }
    return false;
}

} // namespace

Answer Capsule(const Field& f, const btVector3& a, const btVector3& b, float radius) {
    // Negated comparisons, so that a NaN scale or radius also ends as Unsure.
    if (!f.Heights || f.Resolution < 2 || !(f.Scale.x() > 0.f) || !(f.Scale.z() > 0.f) || !(radius > 0.f))
        return Answer::Unsure;
    if (CellCornerInside(f, a, a, b, radius) || CellCornerInside(f, b, a, b, radius) ||
        CellCornerInside(f, (a + b) * 0.5f, a, b, radius))
        return Answer::Touching;
    // The samples whose cells the footprint reaches, one more each way for the cells' far corners.
    const float lowX = std::min(a.x(), b.x()) - radius, highX = std::max(a.x(), b.x()) + radius;
    const float lowZ = std::min(a.z(), b.z()) - radius, highZ = std::max(a.z(), b.z()) + radius;
    const int last = f.Resolution - 1;
    const float extentX = static_cast<float>(last) * f.Scale.x(), extentZ = static_cast<float>(last) * f.Scale.z();
    // Must come before the clamps below, which would pull a footprint beyond the border onto the
    // border's samples.
    if (highX < -Doubt || highZ < -Doubt || lowX > extentX + Doubt || lowZ > extentZ + Doubt) return Answer::None;
    // At 2 metres a column, lowX 5 and highX 9 give columns 1 to 6.
    const int c0 = std::clamp(static_cast<int>(std::floor(lowX / f.Scale.x())) - 1, 0, last);
    const int c1 = std::clamp(static_cast<int>(std::ceil(highX / f.Scale.x())) + 1, 0, last);
    const int r0 = std::clamp(static_cast<int>(std::floor(lowZ / f.Scale.z())) - 1, 0, last);
    const int r1 = std::clamp(static_cast<int>(std::ceil(highZ / f.Scale.z())) + 1, 0, last);
    float lowest = f.Heights[r0 * f.Resolution + c0], highest = lowest;
    for (int r = r0; r <= r1; ++r) {
        const float* row = f.Heights + r * f.Resolution;
        const auto [lo, hi] = std::minmax_element(row + c0, row + c1 + 1);
        lowest = std::min(lowest, *lo);
        highest = std::max(highest, *hi);
    }
    const float bottom = std::min(a.y(), b.y()) - radius, top = std::max(a.y(), b.y()) + radius;
    if (bottom > highest * f.Scale.y() + Doubt || top < lowest * f.Scale.y() - Doubt) return Answer::None;
    return Answer::Unsure;
}

} // namespace FieldTouch
