#pragma once

// Smooth 2D noise for generated terrain and wobble. The same point always gives the same value.
namespace Noise {

float Perlin(float x, float y);                    // [0, 1]; 0.5 on every whole-number point

} // namespace Noise
