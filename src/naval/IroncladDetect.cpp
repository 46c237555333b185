/*
 * Sorts the ships that enter a warship's trigger into one of two lists, chosen by whether the
 * player is sailing it at that moment. Under the AI a living enemy goes into the AI's list and
 * target selection runs at once; under the player a living friend goes into the manager's fleet
 * list and the command panel is shown. Leaving the trigger undoes only the player's half.
 */
#include "naval/IroncladDetect.h"

#include <algorithm>

#include "naval/IroncladAI.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/ShipUI.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Show.h"

namespace {

bool Listed(const std::vector<ObjectRef>& list, const Object& ship) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == &ship; });
}

} // namespace

void IroncladDetect::OnTriggerEnter(Collider& other) {
    IroncladControl* own = RefIroncladControl.Get();
    if (!own) return;
    Object& seen = other.GetObject();
    if (&seen == &own->GetObject()) return;        // its own hull
    const std::string& tag = seen.Tag;
    IroncladControl* ship = seen.GetComponent<IroncladControl>();
    if (!own->PlayerSailing) {
        if ((tag != "Ironclad" && tag != "Steamer" && tag != "MortarBarge") || !ship) return;
        // Set before the side and wreck tests, so this may hold a friend or a wreck.
        TargetIroncladControl = ship;
        if (ship->Faction == own->Faction || ship->Destroyed) return;
        IroncladAI* ai = RefIroncladAI.Get();
        // One entry per ship: coming in again while still listed neither adds it twice nor reruns
        // the target selection.
        if (!ai || Listed(ai->EnemyShipsNear, seen)) return;
        ai->EnemyShipsNear.push_back(&seen);
        ai->TargetSelection();
        return;
    }
    if ((tag != "Ironclad" && tag != "Steamer") || !ship) return;
    TargetIroncladControl = ship;
    if (ship->Faction != own->Faction || ship->Destroyed || (tag == "Ironclad" && ship->CoalBarge)) return;
    if (ShipUI::Instance) Show(ShipUI::Instance->FlagshipCommandUI, true);
    IroncladManager* fleet = IroncladManager::Instance;
    if (fleet && !Listed(fleet->ShipsNear, seen)) fleet->ShipsNear.push_back(&seen);
}

void IroncladDetect::OnTriggerExit(Collider& other) {
    const IroncladControl* own = RefIroncladControl.Get();
    if (!own || !own->PlayerSailing) return;
    Object& gone = other.GetObject();
    const std::string& tag = gone.Tag;
    const IroncladControl* ship = gone.GetComponent<IroncladControl>();
    // Destroyed is not tested here, so a friend wrecked while listed still comes off the list.
    if ((tag != "Ironclad" && tag != "Steamer") || !ship || ship->Faction != own->Faction) return;
    IroncladManager* fleet = IroncladManager::Instance;
    if (!fleet) return;
    auto at = std::find_if(fleet->ShipsNear.begin(), fleet->ShipsNear.end(), [&](const ObjectRef& r) { return r.Get() == &gone; });
    if (at != fleet->ShipsNear.end()) fleet->ShipsNear.erase(at);
    // Followers out of sensor range keep the panel up, as they can still be ordered to stay or
    // charge.
    if (fleet->ShipsNear.empty() && fleet->ShipsFollowing.empty() && ShipUI::Instance) Show(ShipUI::Instance->FlagshipCommandUI, false);
}

void IroncladDetect::Describe(TypeInfo<IroncladDetect>& t) {
    t.Field("RefIroncladControl", &IroncladDetect::RefIroncladControl)
        .Field("RefIroncladAI", &IroncladDetect::RefIroncladAI)
        .Field("TargetIroncladControl", &IroncladDetect::TargetIroncladControl);
}

REGISTER_COMPONENT(IroncladDetect);
