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

} // namespace

void TankDetect::OnTriggerEnter(Collider& other) {
    TankAI* ai = RefTankAI.Get();
    if (!ai) return;
    Object& touched = other.GetObject();
    const ObjectRef ref(&touched);
    if (std::find(ai->Targets.begin(), ai->Targets.end(), ref) != ai->Targets.end()) return;
    const std::string& tag = touched.Tag;
    const int faction = ai->Faction;
    bool foe = false;

    if (faction != 2) {
        if (!AtWar(faction)) return;
        if (tag == "SoldierN") {
            const SoldierMotor* soldier = touched.GetComponentInParent<SoldierMotor>();
            foe = soldier && !soldier->Dead && !soldier->Civilian;
        } else if (tag == "Player") {
            foe = PlayerIsSoviet();
        } else if (tag == "Tank") {
            const TankAI* other = touched.GetComponentInParent<TankAI>();
            const TankControl* vehicle = touched.GetComponentInParent<TankControl>();
            const RoadNavi* road = touched.GetComponentInParent<RoadNavi>();
            // Side-2 vehicles off the road graph are not taken.
            foe = other && other->Faction == 2 && vehicle && !vehicle->Destroyed && road && !road->Civilian;
        }
    } else {
        if (tag == "SoldierS") {
            const SoldierMotor* soldier = touched.GetComponentInParent<SoldierMotor>();
            const SoldierAI* brain = touched.GetComponentInParent<SoldierAI>();
            foe = soldier && !soldier->Dead && brain && AtWar(brain->Faction);
        } else if (tag == "Player") {
            foe = !PlayerIsSoviet();
        } else if (tag == "Tank") {
            const TankAI* other = touched.GetComponentInParent<TankAI>();
            const TankControl* vehicle = touched.GetComponentInParent<TankControl>();
            if (other && vehicle && !vehicle->Destroyed)
                foe = other->Faction == 1 || (other->Faction != 2 && AtWar(other->Faction));
        }
    }
    if (foe) ai->Targets.push_back(ref);
}

void TankDetect::Describe(TypeInfo<TankDetect>& t) { t.Field("RefTankAI", &TankDetect::RefTankAI); }

REGISTER_COMPONENT(TankDetect);
