#pragma once
#include <cstddef>

// How many components in being (in any world, templates too) are of a class that overrides
// OnTriggerStay. The game has none: while none is, a pair that stands costs its dispatch nothing.
namespace TriggerStayHearers {
std::size_t Count();
} // namespace TriggerStayHearers
