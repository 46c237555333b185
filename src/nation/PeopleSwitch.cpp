/*
 * Moves people between a place's active and inactive lists, setting their objects on or off and
 * adjusting CivilianManager's CiviliansDeployed by one for each person moved. The caller owns both
 * lists and must pass two different ones, because each loop appends to one while walking the
 * other.
 */
#include "nation/PeopleSwitch.h"

#include <algorithm>

#include "government/CivilianManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "player/PlayerMotor.h"

namespace people_switch {

namespace {

// The count never goes below 0, whatever went before.
void CountAtWork(int change) {
    if (CivilianManager* civilians = CivilianManager::Instance)
        civilians->CiviliansDeployed = std::max(0, civilians->CiviliansDeployed + change);
}

} // namespace

// A 50 m reach is passed as 2500, which spares a square root.
bool PlayerWithin(const Vector3& place, float reachSqr) {
    const Vector3 d = place - PlayerMotor::PlayerPos;
    return d.x * d.x + d.y * d.y + d.z * d.z < reachSqr;
}

void SwitchOn(std::vector<Ref<SoldierMotor>>& off, std::vector<Ref<SoldierMotor>>& on) {
    DropMissing(off);
    for (const Ref<SoldierMotor>& person : off) {
        person->GetObject().SetActive(true);
        CountAtWork(1);
        on.push_back(person);
    }
    off.clear();
}

void SwitchOff(std::vector<Ref<SoldierMotor>>& on, std::vector<Ref<SoldierMotor>>& off) {
    DropMissing(on);
    for (const Ref<SoldierMotor>& person : on) {
        // A prisoner is not counted off either, so he stays in the deployed total.
        if (person->InPrison) continue;
        person->GetObject().SetActive(false);
        CountAtWork(-1);
        off.push_back(person);
    }
    on.clear();
}

} // namespace people_switch
