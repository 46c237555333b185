/*
 * Filters what enters the trigger by tag and side and adds it to the Targets list of the crew
 * brain. The gun's own side decides which tags and factions count as hostile, and a gun whose side
 * is neither 1 nor 2 gathers nothing.
 */
#include "artillery/Gun42PounderDetect.h"

#include <algorithm>

#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderAI.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/GameManager.h"
#include "naval/IroncladControl.h"
#include "platform/Collider.h"
#include "platform/Describe.h"

namespace {

// Looks up through the parents, so touching any part of a gun finds its side. The 0 for no gun
// matches neither side and is refused.
int GunFaction(const Object& o) {
    if (const auto* field = o.GetComponentInParent<CannonControl>()) return field->Faction;
    if (const auto* heavy = o.GetComponentInParent<Gun42PounderControl>()) return heavy->Faction;
    return 0;
}

int ShipFaction(const Object& o) {
    const auto* ship = o.GetComponentInParent<IroncladControl>();
    return ship ? ship->Faction : 0;
}

} // namespace

void Gun42PounderDetect::OnTriggerEnter(Collider& other) {
    const Gun42PounderControl* gun = FromGun42PounderControl.Get();
    Gun42PounderAI* crew = FromGun42PounderAI.Get();
    if (!gun || !crew) return;
    const int mine = gun->Faction;
    if (mine != 1 && mine != 2) return;
    const int enemy = mine == 1 ? 2 : 1;
    const bool sovietPlayer = GameManager::Instance && GameManager::Instance->UnionFaction;
    Object& touched = other.GetObject();
    const std::string& tag = touched.Tag;
    bool accepted = false;
    if (tag == (mine == 1 ? "SoldierN" : "SoldierS")) accepted = true;
    else if (tag == "Player") accepted = (mine == 1) == sovietPlayer;
    else if (tag == "Cannon") accepted = GunFaction(touched) == enemy;
    else if (tag == "Ironclad" || tag == "Steamer") accepted = ShipFaction(touched) == enemy;
    if (!accepted) return;
    auto& targets = crew->Targets;
    // An object entering again is not listed twice.
    if (std::find(targets.begin(), targets.end(), ObjectRef(&touched)) == targets.end()) targets.emplace_back(&touched);
}

void Gun42PounderDetect::Describe(TypeInfo<Gun42PounderDetect>& t) {
    t.Field("FromGun42PounderControl", &Gun42PounderDetect::FromGun42PounderControl)
        .Field("FromGun42PounderAI", &Gun42PounderDetect::FromGun42PounderAI);
}

REGISTER_COMPONENT(Gun42PounderDetect);
