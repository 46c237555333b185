/*
 * Sorts touching ships into the stronghold's two lists by side. Both handlers change a list first
 * and call UpdateStrongpoint afterwards, so the recount sees the new state; contacts that change
 * no list cause no recount.
 */
#include "naval/NavalStrongholdDetect.h"

#include <algorithm>

#include "naval/IroncladControl.h"
#include "naval/NavalStrongholdControl.h"
#include "platform/Collider.h"
#include "platform/Describe.h"

namespace {

// The stronghold's near-list of the ship's side; none for what is not a warship of side 1 or 2.
std::vector<ObjectRef>* ListFor(NavalStrongholdControl& stronghold, const Object& seen) {
    if (seen.Tag != "Ironclad" && seen.Tag != "Steamer") return nullptr;
    const IroncladControl* ship = seen.GetComponent<IroncladControl>();
    if (!ship) return nullptr;
    if (ship->Faction == 1) return &stronghold.ConfederateShipsNear;
    if (ship->Faction == 2) return &stronghold.UnionShipsNear;
    return nullptr;
}

// The predicate keeps a reference to the ship, so use it within the call that made it.
auto Is(const Object& ship) {
    return [&ship](const ObjectRef& r) { return r.Get() == &ship; };
}

} // namespace

void NavalStrongholdDetect::OnTriggerEnter(Collider& other) {
    NavalStrongholdControl* stronghold = RefNavalStrongholdControl.Get();
    Object& seen = other.GetObject();
    std::vector<ObjectRef>* list = stronghold ? ListFor(*stronghold, seen) : nullptr;
    if (!list || std::any_of(list->begin(), list->end(), Is(seen))) return;
    // Destroyed is not tested here: a wreck that enters is listed, and the recount that follows
    // moves it to the missing list at once.
    list->push_back(&seen);
    stronghold->UpdateStrongpoint();
}

void NavalStrongholdDetect::OnTriggerExit(Collider& other) {
    NavalStrongholdControl* stronghold = RefNavalStrongholdControl.Get();
    Object& gone = other.GetObject();
    std::vector<ObjectRef>* list = stronghold ? ListFor(*stronghold, gone) : nullptr;
    if (!list) return;
    const auto at = std::find_if(list->begin(), list->end(), Is(gone));
    // The ship may be gone from the list already, if an earlier recount dropped it as lost.
    if (at == list->end()) return;
    list->erase(at);
    stronghold->UpdateStrongpoint();
}

void NavalStrongholdDetect::Describe(TypeInfo<NavalStrongholdDetect>& t) {
    t.Field("RefNavalStrongholdControl", &NavalStrongholdDetect::RefNavalStrongholdControl);
}

REGISTER_COMPONENT(NavalStrongholdDetect);
