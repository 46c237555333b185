#pragma once
#include <cstdint>

// How many times any object's layer has changed, for caches of answers that depend on layers.
namespace LayerChanges {
uint64_t Count();
void Note();
} // namespace LayerChanges
