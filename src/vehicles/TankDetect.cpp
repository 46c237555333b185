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

// GetComponentInParent by the component's registered type: a pulse of the sensor judges thousands
// of colliders, and a dynamic_cast for each component of each object up the chain outweighs the
// rest. The same answer, as no game class derives from another.
template <typename T> T* InParent(const Object& o) {
    const TypeData& type = TypeRegistry::Of<T>();
    for (const Object* at = &o; at; at = at->GetTransform().Parent())
        for (const auto& c : at->Components())
            if (&c->Type() == &type) return static_cast<T*>(c.get());
    return nullptr;
}

} // namespace

void TankDetect::OnTriggerEnter(Collider& other) {
    Object& touched = other.GetObject();
    static const TagName soldierN("SoldierN"), soldierS("SoldierS"), playerTag("Player"), tankTag("Tank");
    const TagName& tag = touched.Tag;
    // Most of what the sensor's 150 m reach takes in is wheels, ground and shells: judged by the
    // tag alone, before even the brain is looked up, and then by side before the targets list is searched.
    if (tag != soldierN && tag != soldierS && tag != playerTag && tag != tankTag) return;
    TankAI* ai = RefTankAI.Get();
    if (!ai) return;
    const int faction = ai->Faction;
    if (tag != (faction != 2 ? soldierN : soldierS) && tag != playerTag && tag != tankTag) return;
    const ObjectRef ref(&touched);
    if (std::find(ai->Targets.begin(), ai->Targets.end(), ref) != ai->Targets.end()) return;
    bool foe = false;

    if (faction != 2) {
        if (!AtWar(faction)) return;
        if (tag == soldierN) {
            const SoldierMotor* soldier = InParent<SoldierMotor>(touched);
            foe = soldier && !soldier->Dead && !soldier->Civilian;
        } else if (tag == playerTag) {
            foe = PlayerIsSoviet();
        } else if (tag == tankTag) {
            // Side-2 vehicles off the road graph are not taken. Each look-up is made only when the
            // ones before it leave the answer open.
            const TankAI* other = InParent<TankAI>(touched);
            const TankControl* vehicle = other && other->Faction == 2 ? InParent<TankControl>(touched) : nullptr;
            const RoadNavi* road = vehicle && !vehicle->Destroyed ? InParent<RoadNavi>(touched) : nullptr;
            foe = road && !road->Civilian;
        }
    } else {
        if (tag == soldierS) {
            const SoldierMotor* soldier = InParent<SoldierMotor>(touched);
            const SoldierAI* brain = InParent<SoldierAI>(touched);
            foe = soldier && !soldier->Dead && brain && AtWar(brain->Faction);
        } else if (tag == playerTag) {
            foe = !PlayerIsSoviet();
        } else if (tag == tankTag) {
            const TankAI* other = InParent<TankAI>(touched);
            const bool hostile = other && (other->Faction == 1 || (other->Faction != 2 && AtWar(other->Faction)));
            const TankControl* vehicle = hostile ? InParent<TankControl>(touched) : nullptr;
            foe = vehicle && !vehicle->Destroyed;
        }
    }
    if (foe) ai->Targets.push_back(ref);
}

void TankDetect::Describe(TypeInfo<TankDetect>& t) { t.Field("RefTankAI", &TankDetect::RefTankAI); }

REGISTER_COMPONENT(TankDetect);
