/*
 * Decides by tag and side whether an object entering the battery's trigger is a target, and adds
 * it to the Targets list held by the crew brain. The battery's side is read afresh at each entry.
 * Nothing here takes an entry out again, so being in the list only means that the object once came
 * in.
 */
#include "artillery/RocketDetect.h"

#include <algorithm>

#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/RocketAI.h"
#include "artillery/RocketControl.h"
#include "frame/GameManager.h"
#include "platform/Collider.h"
#include "platform/Describe.h"

namespace {

// Searches the parents too, as the touched collider can sit below the gun's component; 0 matches
// neither side.
int GunFaction(const Object& o) {
    if (const auto* field = o.GetComponentInParent<CannonControl>()) return field->Faction;
    if (const auto* heavy = o.GetComponentInParent<Gun42PounderControl>()) return heavy->Faction;
    return 0;
}

} // namespace

void RocketDetect::OnTriggerEnter(Collider& other) {
    const RocketControl* battery = FromRocketControl.Get();
    RocketAI* crew = FromRocketAI.Get();
    if (!battery || !crew) return;
    const int mine = battery->Faction;
    if (mine != 1 && mine != 2) return;
    const bool sovietPlayer = GameManager::Instance && GameManager::Instance->UnionFaction;
    Object& touched = other.GetObject();
    const std::string& tag = touched.Tag;
    bool accepted = false;
    if (tag == (mine == 1 ? "SoldierN" : "SoldierS") || tag == (mine == 1 ? "CavalryN" : "CavalryS")) accepted = true;
    else if (tag == "Player") accepted = (mine == 1) == sovietPlayer;
    else if (tag == "Cannon") accepted = GunFaction(touched) == (mine == 1 ? 2 : 1);
    else if (tag == "Ironclad") accepted = true;
    if (!accepted) return;
    auto& targets = crew->Targets;
    // A second collider or a return visit must not list the same object twice.
    if (std::find(targets.begin(), targets.end(), ObjectRef(&touched)) == targets.end()) targets.emplace_back(&touched);
}

void RocketDetect::Describe(TypeInfo<RocketDetect>& t) {
    t.Field("FromRocketControl", &RocketDetect::FromRocketControl).Field("FromRocketAI", &RocketDetect::FromRocketAI);
}

REGISTER_COMPONENT(RocketDetect);
