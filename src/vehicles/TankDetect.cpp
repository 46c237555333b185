#include "vehicles/TankDetect.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/RoadNavi.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

namespace {

bool PlayerIsSoviet() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

bool AtWar(int faction) { return MinistryOfForeignAffairsManager::CheckFactionWarState(faction); }

// Made once at load, not behind a guard at every entry: a pulse of the sensor hears thousands.
const TagName soldierN("SoldierN"), soldierS("SoldierS"), playerTag("Player"), tankTag("Tank");

} // namespace

void TankDetect::OnTriggerEnter(Collider& other) {
    Object& touched = other.GetObject();
    const TagName& tag = touched.Tag;
    // Most of what the sensor's 150 m reach takes in is wheels, ground and shells: judged by the
    // tag alone, before even the brain is looked up, and then by side before the targets list is searched.
    if (tag != soldierN && tag != soldierS && tag != playerTag && tag != tankTag) return;
    TankAI* ai = RefTankAI.Get();
    if (!ai) return;
    const int faction = ai->Faction;
    if (tag != (faction != 2 ? soldierN : soldierS) && tag != playerTag && tag != tankTag) return;
    // A listed reference names this object when it holds the object's own handle: no look-ups of both.
    const Handle self = touched.SelfHandle();
    auto listed = [self](const ObjectRef& t) { return t.RawHandle() == self; };
    if (std::find_if(ai->Targets.begin(), ai->Targets.end(), listed) != ai->Targets.end()) return;
    bool foe = false;

    if (faction != 2) {
        if (!AtWar(faction)) return;
        if (tag == soldierN) {
            const SoldierMotor* soldier = touched.GetComponentInParentOfType<SoldierMotor>();
            foe = soldier && !soldier->Dead && !soldier->Civilian;
        } else if (tag == playerTag) {
            foe = PlayerIsSoviet();
        } else if (tag == tankTag) {
            // Side-2 vehicles off the road graph are not taken. Each look-up is made only when the
            // ones before it leave the answer open.
            const TankAI* other = touched.GetComponentInParentOfType<TankAI>();
            const TankControl* vehicle =
                other && other->Faction == 2 ? touched.GetComponentInParentOfType<TankControl>() : nullptr;
            const RoadNavi* road =
                vehicle && !vehicle->Destroyed ? touched.GetComponentInParentOfType<RoadNavi>() : nullptr;
            foe = road && !road->Civilian;
        }
    } else {
        if (tag == soldierS) {
            const SoldierMotor* soldier = touched.GetComponentInParentOfType<SoldierMotor>();
            const SoldierAI* brain = touched.GetComponentInParentOfType<SoldierAI>();
            foe = soldier && !soldier->Dead && brain && AtWar(brain->Faction);
        } else if (tag == playerTag) {
            foe = !PlayerIsSoviet();
        } else if (tag == tankTag) {
            const TankAI* other = touched.GetComponentInParentOfType<TankAI>();
            const bool hostile = other && (other->Faction == 1 || (other->Faction != 2 && AtWar(other->Faction)));
            const TankControl* vehicle = hostile ? touched.GetComponentInParentOfType<TankControl>() : nullptr;
            foe = vehicle && !vehicle->Destroyed;
        }
    }
    if (foe) ai->Targets.push_back(ObjectRef(&touched));
}

void TankDetect::Describe(TypeInfo<TankDetect>& t) { t.Field("RefTankAI", &TankDetect::RefTankAI); }

REGISTER_COMPONENT(TankDetect);
