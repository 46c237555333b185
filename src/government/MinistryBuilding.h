#pragma once
#include <functional>

#include "platform/Component.h"

// The rule every ministry building's switch follows on its 3 s check: a player on foot strictly
// within 25 m (over all three axes) is near; the panel opens once as he comes, unless it is shown
// already, and closes once as he goes, whoever opened it. Flying or driving, nothing changes until
// he leaves the machine.
namespace ministry_building {

inline constexpr float CheckSeconds = 3.f;
inline constexpr float NearSquared = 625.f;

// `open` shows the panel the building's way (some refresh first, some after); empty shows it only.
void CheckPlayerNear(const Component& building, bool& playerNear, const ObjectRef& panel,
                     const std::function<void()>& open = {});

} // namespace ministry_building
