/*
 * Decides who holds a stretch of water by comparing two lists of ships that the sensor fills. Each
 * change of a list leads to UpdateStrongpoint, which drops lost ships, finds the stronger side and
 * hands over to one of three control methods. Those set the flag and use Blockaded to detect a
 * change, so that the message and the NavyManager entry follow once per change and not once per
 * recount. Faction decides which of the manager's two blockade slots is used.
 */
#include "naval/NavalStrongholdControl.h"

#include <algorithm>

#include "frame/QuickTextUI.h"
#include "naval/IroncladControl.h"
#include "naval/NavyManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"

namespace {

// An empty reference, an object without IroncladControl and a destroyed ship all count as lost.
bool Lost(const ObjectRef& ship) {
    const IroncladControl* control = ship ? ship->GetComponent<IroncladControl>() : nullptr;
    return !control || control->Destroyed;
}

void DropLost(std::vector<ObjectRef>& near, std::vector<ObjectRef>& missing) {
    // Copy the lost ships out before remove_if, which leaves unspecified values in the tail that
    // is then erased.
    for (const ObjectRef& ship : near)
        if (Lost(ship)) missing.push_back(ship);
    near.erase(std::remove_if(near.begin(), near.end(), Lost), near.end());
}

void Say(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(text);
}

} // namespace

// No flag is chosen here; that waits for the first recount that finds a ship.
void NavalStrongholdControl::OnStart() {
    FactionStart = Faction;
    Invoke("RandomTimerStart", Random::Range(0.f, 9.f));
}

void NavalStrongholdControl::RandomTimerStart() { StartRoutine("MainTimer"); }

// Its passes only keep time: the sensor's changes drive the stronghold.
Routine NavalStrongholdControl::MainTimer() {
    for (;;) co_await Wait(10.f);
}

void NavalStrongholdControl::UpdateStrongpoint() {
    DropLost(ConfederateShipsNear, ConfederateShipsMissing);
    DropLost(UnionShipsNear, UnionShipsMissing);
    const std::size_t s1 = ConfederateShipsNear.size(), s2 = UnionShipsNear.size();
    // With no ship on either side the last flag and blockade stand, so the owner needs a ship here
    // to lift a blockade.
    if (s1 == 0 && s2 == 0) return;
    // Two against two gives 1: a side 1 stronghold holds, while a side 2 stronghold goes neutral
    // until its ships outnumber the others.
    const int upper = s1 >= s2 ? 1 : 2;
    if (Faction != 1 && Faction != 2) return;
    if (upper != Faction) NeutralControl();
    else if (Faction == 1) ConfederateControl();
    else UnionControl();
}

void NavalStrongholdControl::Fly(const ObjectRef& flag) {
    for (const ObjectRef* f : {&ConfederateFlag, &UnionFlag, &NeutralFlag}) Show(*f, f->Get() == flag.Get());
}

void NavalStrongholdControl::ConfederateControl() {
    Fly(ConfederateFlag);
    if (!Blockaded) return;
    BlockadeLifted();
    Blockaded = false;
}

void NavalStrongholdControl::UnionControl() {
    Fly(UnionFlag);
    if (!Blockaded) return;
    BlockadeLifted();
    Blockaded = false;
}

void NavalStrongholdControl::NeutralControl() {
    Fly(NeutralFlag);
    if (Blockaded) return;
    DockBlackade();
    Blockaded = true;
}

void NavalStrongholdControl::DockBlackade() {
    Say("Dock Blockade!");
    NavyManager* navy = NavyManager::Instance;
    if (!navy) return;
    if (Faction == 1) navy->DockBlockedCSN = &GetObject();
    else if (Faction == 2) navy->DockBlockedUnion = &GetObject();
}

void NavalStrongholdControl::BlockadeLifted() {
    Say("Blockade is lifted!");
    NavyManager* navy = NavyManager::Instance;
    if (!navy) return;
    ObjectRef* blocked = Faction == 1 ? &navy->DockBlockedCSN : Faction == 2 ? &navy->DockBlockedUnion : nullptr;
    // The slot holds one stronghold per side, so a later blockade elsewhere may have replaced this
    // one; it is cleared just when it still names this object.
    if (blocked && blocked->Get() == &GetObject()) *blocked = {};
}

void NavalStrongholdControl::Describe(TypeInfo<NavalStrongholdControl>& t) {
    using C = NavalStrongholdControl;
    t.Field("Faction", &C::Faction)
        .Field("FactionStart", &C::FactionStart)
        .Field("ConfederateShipsNear", &C::ConfederateShipsNear)
        .Field("UnionShipsNear", &C::UnionShipsNear)
        .Field("ConfederateShipsMissing", &C::ConfederateShipsMissing)
        .Field("UnionShipsMissing", &C::UnionShipsMissing)
        .Field("ConfederateFlag", &C::ConfederateFlag)
        .Field("UnionFlag", &C::UnionFlag)
        .Field("NeutralFlag", &C::NeutralFlag)
        .Field("Blockaded", &C::Blockaded);
    t.Method("RandomTimerStart", &C::RandomTimerStart)
        .Method("UpdateStrongpoint", &C::UpdateStrongpoint)
        .Method("NeutralControl", &C::NeutralControl)
        .Method("UnionControl", &C::UnionControl)
        .Method("ConfederateControl", &C::ConfederateControl)
        .Method("DockBlackade", &C::DockBlackade)
        .Method("BlockadeLifted", &C::BlockadeLifted);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(NavalStrongholdControl);
