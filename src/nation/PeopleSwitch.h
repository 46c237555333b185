#pragma once
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Ref.h"

class SoldierMotor;

// People a place brings to life only while the player is near (a hotel's guests and staff, an
// airport's passengers): switched on and off as he comes and goes, each on or off counted among the
// civilians at work. Both moves drop people removed from the scene; switching off leaves a prisoner
// active and drops him from the place's lists for good.
namespace people_switch {

// Whether the player stands strictly within the reach (squared metres) of a place.
bool PlayerWithin(const Vector3& place, float reachSqr);

// Every one of `off` on and onto `on`; `off` is emptied.
void SwitchOn(std::vector<Ref<SoldierMotor>>& off, std::vector<Ref<SoldierMotor>>& on);
// Every one of `on` not in prison off and onto `off`; `on` is emptied.
void SwitchOff(std::vector<Ref<SoldierMotor>>& on, std::vector<Ref<SoldierMotor>>& off);

} // namespace people_switch
