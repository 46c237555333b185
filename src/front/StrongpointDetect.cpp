/*
 * Turns trigger events into changes of a strongpoint's two tallies and asks the point for a
 * recount after each change. An object's tag decides the path: soldiers are counted and have their
 * brain linked to the point or unlinked, while the player also moves orders, the active camp or
 * stronghold and the HUD panels. The handlers share the point's tallies and its PlayerNear flag,
 * which the recount may read when it reports a capture, so the flag has to be right before
 * UpdateStrongpoint is called.
 */
#include "front/StrongpointDetect.h"

#include <algorithm>

#include "camp/CampManager.h"
#include "front/OrdersManager.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "government/BarracksUI.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierCTRL.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "squad/OfficerAI.h"

namespace {

// People are matched by object address, so two soldiers of the same kind are never taken for each
// other.
bool Holds(const std::vector<ObjectRef>& tally, const Object& o) {
    return std::find(tally.begin(), tally.end(), &o) != tally.end();
}

bool PlayerOnUnionSide() { return !GameManager::Instance || GameManager::Instance->UnionFaction; }

// While a person stands in a point his brain knows it; an officer's brain is his own kind.
template <typename Brain> void Link(Brain* brain, Object* stronghold) {
    // A person without the expected brain is passed over. A null stronghold means he has left, and
    // flag and pointer are written together so that they cannot disagree.
    if (!brain) return;
    brain->StrongholdNear = stronghold != nullptr;
    brain->Stronghold = stronghold;
}

void LinkBrain(Object& person, Object* stronghold) {
    const auto* body = person.GetComponent<SoldierMotor>();
    // A person without a SoldierMotor falls through to the SoldierAI lookup, the same as an
    // ordinary soldier.
    if (body && body->Officer) Link(person.GetComponent<OfficerAI>(), stronghold);
    else Link(person.GetComponent<SoldierAI>(), stronghold);
}

// The base order panel of the point's base, armour before artillery before air; none without a base.
void ShowBasePanel(const StrongpointControl& point) {
    BarracksUI* panels = BarracksUI::Instance;
    if (!panels) return;
    // The three are hidden first, because the panel of the last point visited could otherwise stay
    // up beside the new one.
    Show(panels->TankBarracksUI, false);
    Show(panels->ArtilleryBarracksUI, false);
    Show(panels->AirbaseBarracksUI, false);
    if (point.RefArmyTankBarracksControl) Show(panels->TankBarracksUI, true);
    else if (point.RefArmyArtilleryBarracksControl) Show(panels->ArtilleryBarracksUI, true);
    else if (point.RefArmyAirforceBarracksControl) Show(panels->AirbaseBarracksUI, true);
}

} // namespace

// Orders and the active camp or stronghold are matched against this object, so the sensor should
// hang directly under the strongpoint. Without a parent, the control's own object stands in.
Object& StrongpointDetect::Stronghold() const {
    Object* parent = GetTransform().Parent();
    return parent ? *parent : FromStrongpointControl->GetObject();
}

void StrongpointDetect::OnTriggerEnter(Collider& other) {
    // The four handlers use this reference without testing it again.
    if (!FromStrongpointControl) return;
    Object& o = other.GetObject();
    // "SoldierS" counts for side 1 and "SoldierN" for side 2. Objects with other tags are ignored,
    // apart from the player.
    if (o.Tag == "SoldierS" || o.Tag == "SoldierN") PersonEntered(o, o.Tag == "SoldierS");
    else if (o.Tag == "Player") PlayerEntered(o);
}

void StrongpointDetect::OnTriggerExit(Collider& other) {
    if (!FromStrongpointControl) return;
    Object& o = other.GetObject();
    if (o.Tag == "SoldierS" || o.Tag == "SoldierN") PersonLeft(o, o.Tag == "SoldierS");
    else if (o.Tag == "Player") PlayerLeft(o);
}

void StrongpointDetect::PersonEntered(Object& person, bool side1) {
    StrongpointControl& point = *FromStrongpointControl;
    std::vector<ObjectRef>& tally = side1 ? point.ConfederateSoldiersNear : point.UnionSoldiersNear;
    // A repeated enter event must not count one man twice, since a single extra entry can tip the
    // comparison.
    if (Holds(tally, person)) return;
    // Civilians are neither counted nor linked, so they cannot hold a point.
    if (const auto* body = person.GetComponent<SoldierMotor>(); body && body->Civilian) return;
    tally.push_back(&person);
    point.UpdateStrongpoint();
    LinkBrain(person, &Stronghold());
}

void StrongpointDetect::PersonLeft(Object& person, bool side1) {
    // A soldier switched off by distance keeps counting for the point he was carried out of.
    if (const auto* sleep = person.GetComponent<SoldierCTRL>(); sleep && sleep->Disabled) return;
    StrongpointControl& point = *FromStrongpointControl;
    std::vector<ObjectRef>& tally = side1 ? point.ConfederateSoldiersNear : point.UnionSoldiersNear;
    // Someone who was not counted, such as a civilian, or whom a recount has already dropped,
    // changes nothing on leaving.
    if (!Holds(tally, person)) return;
    std::erase(tally, &person);
    point.UpdateStrongpoint();
    LinkBrain(person, nullptr);
}

void StrongpointDetect::PlayerEntered(Object& player) {
    StrongpointControl& point = *FromStrongpointControl;
    const bool unionSide = PlayerOnUnionSide();
    std::vector<ObjectRef>& tally = unionSide ? point.UnionSoldiersNear : point.ConfederateSoldiersNear;
    if (!Holds(tally, player)) {
        tally.push_back(&player);
        // Set before the recount at the end, so that a point won by the player's arrival is
        // reported as taken in his presence.
        point.PlayerNear = true;
    }
    Object& stronghold = Stronghold();
    if (OrdersManager* orders = OrdersManager::Instance) {
        // Arriving at the marked point only notes his presence for an order of type 2. Transfer
        // orders, types 3 and 4, are completed by the arrival itself.
        if (orders->OrderType == 2 && orders->OrderMarkedStronghold == &stronghold) orders->AtDefendStronghold = true;
        if (orders->TransferStronghold == &stronghold) {
            if (orders->OrderType == 3) orders->TransferOrderSameSectorComplete();
            else if (orders->OrderType == 4) orders->TransferOrderNewSectorComplete();
        }
    }
    GameMainUI* hud = GameMainUI::Instance;
    if (point.CampType) {
        if (CampManager::Instance) CampManager::Instance->ActiveCamp = &stronghold;
        // The camp panel is not opened over the formation panel.
        if (hud && !Shown(hud->CampUI) && !Shown(hud->FormationUI)) Show(hud->CampUI, true);
    } else {
        if (StrongholdManager::Instance) StrongholdManager::Instance->ActiveStronghold = &stronghold;
        if (hud && !Shown(hud->FortUI) && !Shown(hud->FormationUI)) {
            // The recount has not run yet, so this is the owner from before the player came in. A
            // point that his arrival wins does not open the fort panel on this entry.
            if (!point.CityType && point.Faction == 2) {
                Show(hud->FortUI, true);
                ShowBasePanel(point);
            }
            // For a player of side 2 the button shows at a point of side 1 and is hidden at one of
            // side 2. It is set either way, so an earlier state does not linger.
            const bool enemyHolds = point.Faction == (unionSide ? 1 : 2);
            Show(hud->SetArmyTargetButton, enemyHolds);
        }
    }
    point.UpdateStrongpoint();
}

void StrongpointDetect::PlayerLeft(Object& player) {
    StrongpointControl& point = *FromStrongpointControl;
    // The side is looked up again here, so it must be the same as on entry for the right tally to
    // lose him.
    std::erase(PlayerOnUnionSide() ? point.UnionSoldiersNear : point.ConfederateSoldiersNear, &player);
    // Cleared before the recount: if his leaving tips the point, the capture is handled as one in
    // his absence.
    point.PlayerNear = false;
    // Leaving some other point does not touch the flag of the marked one.
    if (OrdersManager* orders = OrdersManager::Instance; orders && orders->OrderMarkedStronghold == &Stronghold())
        orders->AtDefendStronghold = false;
    if (GameMainUI* hud = GameMainUI::Instance) Show(point.CampType ? hud->CampUI : hud->FortUI, false);
    point.UpdateStrongpoint();
}

void StrongpointDetect::Describe(TypeInfo<StrongpointDetect>& t) {
    t.Field("FromStrongpointControl", &StrongpointDetect::FromStrongpointControl);
}

REGISTER_COMPONENT(StrongpointDetect);
