#include "platform/Noise.h"

#include <algorithm>
#include <stb_perlin.h>

namespace Noise {

float Perlin(float x, float y) {
    // stb's noise only roughly keeps to [-1, 1], so the mapped value is clamped.
    const float noise = stb_perlin_noise3(x, y, 0.f, 0, 0, 0);
    return std::clamp((noise + 1.f) * 0.5f, 0.f, 1.f);
}

} // namespace Noise
