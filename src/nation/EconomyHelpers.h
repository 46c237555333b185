#pragma once
// Small rules the nation economy's components share: list bookkeeping by identity, the region
// rule, halves-to-even rounding and the scatter around a door.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Random.h"

namespace economy {

template <typename L, typename P> bool Contains(const std::vector<L>& list, const P* target) {
    return std::any_of(list.begin(), list.end(), [target](const L& r) { return r.Get() == target; });
}

template <typename L, typename P> void Remove(std::vector<L>& list, const P* target) {
    std::erase_if(list, [target](const L& r) { return r.Get() == target; });
}

// z below -5000 is region 1, else x above 2000 region 2, else region 0 (both strict).
inline int RegionOf(const Vector3& p) { return p.z < -5000.f ? 1 : p.x > 2000.f ? 2 : 0; }

// To the nearest whole number, a half to the even neighbour (2.5 gives 2).
inline int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// u and v drawn in -2..2 about the point, level.
inline Vector3 Scatter(const Vector3& at) { return at + Vector3(Random::Range(-2.f, 2.f), 0.f, Random::Range(-2.f, 2.f)); }

} // namespace economy

namespace economy {

// A hidden field's own start: unless authored or restored with its amount, the amount is drawn
// (nine in ten from the common range, else the rich one; upper ends excluded); the depth is its
// height and the pressure is drawn afresh every game.
struct FieldStart {
    int Low, Rich, RichTop;                    // the common range [Low, Rich), the rich one [Rich, RichTop)
};
inline void StartField(const FieldStart& ranges, bool fromSave, float y, float& amount, float& depth, float& pressure) {
    const float u = Random::Value();
    if (!fromSave)
        amount = static_cast<float>(u < 0.9f ? Random::Range(ranges.Low, ranges.Rich) : Random::Range(ranges.Rich, ranges.RichTop));
    depth = y;
    pressure = Random::Range(0.f, 1000.f);
}

} // namespace economy
