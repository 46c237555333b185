#pragma once
#include <vector>

#include "platform/Object.h"

// Puts the player beside the first camp of a sector's camp list: at its position plus (2, 0, 2),
// his heading kept. A list without a camp leaves him where he is.
void PlacePlayerAtFirstCamp(const std::vector<ObjectRef>& camps);
