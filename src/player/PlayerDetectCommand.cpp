/*
 * Sorts whatever enters or leaves the player's command sensor by its tag and hands it to the
 * entered or left function for its kind. Each of those changes the manager's list before it
 * touches the HUD, so the lists stay right when there is no HUD. Managers and panels are reached
 * through their Instance pointers, and a missing one ends the work or skips that part. The lists
 * in SoldierManager, FormationManager and TankManager are the shared state that ties an entry to
 * its matching exit.
 */
#include "player/PlayerDetectCommand.h"

#include <algorithm>
#include <string>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "squad/FormationManager.h"
#include "squad/FormationStats.h"
#include "squad/SoldierManager.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankMotor.h"
#include "vehicles/TankUI.h"

namespace {

// Without a GameManager this is false, and the sensor then goes by the tags and vehicle faction of
// the other side.
bool SovietSide() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

enum class Kind { Other, Soldier, Rider, Formation, Vehicle };

// Only the player's own side takes his orders.
Kind KindOf(const std::string& tag) {
    // The side picks the suffix: with UnionFaction set, "SoldierN" counts and "SoldierS" falls
    // through to Other, which both trigger handlers ignore.
    const bool soviet = SovietSide();
    if (tag == (soviet ? "SoldierN" : "SoldierS")) return Kind::Soldier;
    if (tag == (soviet ? "CavalryN" : "CavalryS")) return Kind::Rider;
    if (tag == (soviet ? "FormationN" : "FormationS")) return Kind::Formation;
    // Vehicles of both sides share this tag, so VehicleEntered sorts them by the faction of their
    // TankAI.
    if (tag == "TankMove") return Kind::Vehicle;
    return Kind::Other;
}

bool Listed(const std::vector<ObjectRef>& list, const Object& o) {
    return std::find(list.begin(), list.end(), &o) != list.end();
}

// Objects are matched by identity. One that enters twice without leaving still holds a single
// entry.
void AddOnce(std::vector<ObjectRef>& list, Object& o) {
    if (!Listed(list, o)) list.push_back(&o);
}

bool Driving() { return PlayerMotor::Instance && PlayerMotor::Instance->DrivingTank; }

void UpdateFormationButtons() {
    if (FormationManager::Instance) FormationManager::Instance->UddateFormationButtons();
}

// The squad panel comes up for the first man near, unless a gun's panel holds the place.
void OfferSquadPanel(GameMainUI& ui) {
    // With the panel already up nothing more happens, so the tank buttons move only when this call
    // opens it. SoldierLeft moves them back when it closes the panel.
    if (Shown(ui.SoldierUI) || Shown(ui.CannonUI)) return;
    Show(ui.SoldierUI, true);
    if (Driving() && TankUI::Instance) TankUI::Instance->SetTankCommandButtonsHigh();
}

// A car or pickup takes soldiers aboard.
void OfferBoarding() {
    if (!Driving() || !TankManager::Instance || !TankUI::Instance) return;
    const Object* driven = TankManager::Instance->ActiveTank.Get();
    const TankControl* vehicle = driven ? driven->GetComponent<TankControl>() : nullptr;
    if (vehicle && vehicle->Type == 5) Show(TankUI::Instance->SoldiersEnterVehicleButton, true);
}

// A man in no formation may join the newest one while it has room, or start a new one.
void OfferFormation(GameMainUI& ui, const Object& soldier) {
    const SoldierMotor* body = soldier.GetComponent<SoldierMotor>();
    const bool inFormation = body && body->InFormation;
    const FormationManager* formations = FormationManager::Instance;
    const Object* newest = formations && !formations->Formations.empty() ? formations->Formations.back().Get() : nullptr;
    const FormationStats* stats = newest ? newest->GetComponent<FormationStats>() : nullptr;
    // With 15 men listed a sixteenth may still join; with 16 there is no room. Having no
    // formation, or a newest one without FormationStats, counts as no room too and leads to the
    // offer to start one.
    const bool room = stats && static_cast<int>(stats->Soldiers.size()) <= 15;
    if (room) {
        // A man already in a formation changes neither button here, so an offer made for someone
        // else stays up.
        if (inFormation) return;
        Show(ui.FormationButton, true);
        Show(ui.FormationCreateButton, false);
        return;
    }
    Show(ui.FormationButton, false);
    if (!inFormation) Show(ui.FormationCreateButton, true);
}

void SoldierEntered(Object& soldier) {
    SoldierManager* squad = SoldierManager::Instance;
    if (!squad) return;
    AddOnce(squad->SoldiersNear, soldier);
    UpdateFormationButtons();
    GameMainUI* ui = GameMainUI::Instance;
    if (!ui) return;
    OfferSquadPanel(*ui);
    OfferBoarding();
    OfferFormation(*ui, soldier);
}

void SoldierLeft(const Object& soldier) {
    SoldierManager* squad = SoldierManager::Instance;
    if (!squad) return;
    std::erase(squad->SoldiersNear, &soldier);
    GameMainUI* ui = GameMainUI::Instance;
    // The man is off the list by now, so an empty SoldiersNear means he was the last. Men who
    // follow keep the panel open even with nobody near.
    if (!ui || !Shown(ui->SoldierUI) || !squad->SoldiersFollowing.empty() || !squad->SoldiersNear.empty()) return;
    Show(ui->SoldierUI, false);
    Show(ui->FormationUI, false);
    if (Driving() && TankUI::Instance) TankUI::Instance->SetTankCommandButtonsLow();
}

void RiderEntered(Object& rider) {
    SoldierManager* squad = SoldierManager::Instance;
    if (!squad) return;
    AddOnce(squad->CavalryNear, rider);
    UpdateFormationButtons();
    GameMainUI* ui = GameMainUI::Instance;
    if (ui && !Shown(ui->SoldierUI) && !Shown(ui->CannonUI)) Show(ui->SoldierUI, true);
}

void RiderLeft(const Object& rider) {
    SoldierManager* squad = SoldierManager::Instance;
    if (!squad) return;
    std::erase(squad->CavalryNear, &rider);
    GameMainUI* ui = GameMainUI::Instance;
    if (!ui || !Shown(ui->SoldierUI)) return;
    // Foot and horse share the one panel, so all four lists must be empty before it closes.
    if (!squad->SoldiersFollowing.empty() || !squad->SoldiersNear.empty() || !squad->CavalryFollowing.empty() ||
        !squad->CavalryNear.empty())
        return;
    Show(ui->SoldierUI, false);
    Show(ui->FormationUI, false);
}

// A formation is listed each time it comes in, and becomes the one the panel commands.
void FormationEntered(Object& formation) {
    FormationManager* formations = FormationManager::Instance;
    if (!formations) return;
    formations->FormationsNear.push_back(&formation);
    formations->UddateFormationButtons();
    formations->ActiveFormation = &formation;
    GameMainUI* ui = GameMainUI::Instance;
    if (!ui) return;
    Show(ui->FormationUI, true);
    // With the command panel already up, the camp and fort panels are left as they are.
    if (Shown(ui->FormationCommandUI)) return;
    Show(ui->FormationCommandUI, true);
    // On the Finnish side the formation's commands take the place of the camp and fort panels.
    if (SovietSide()) return;
    if (Shown(ui->CampUI)) Show(ui->CampUI, false);
    if (Shown(ui->FortUI)) Show(ui->FortUI, false);
}

void FormationLeft(const Object& formation) {
    FormationManager* formations = FormationManager::Instance;
    if (!formations) return;
    auto& near = formations->FormationsNear;
    // Takes out one entry only, the counterpart of the one push_back on entry: after two entries
    // and one exit, one must remain.
    if (const auto entry = std::find(near.begin(), near.end(), &formation); entry != near.end()) near.erase(entry);
    formations->UddateFormationButtons();
    if (!formations->ActiveFormation) return;
    formations->ActiveFormation = nullptr;
    if (GameMainUI* ui = GameMainUI::Instance) {
        Show(ui->FormationUI, false);
        if (Shown(ui->FormationCommandUI)) Show(ui->FormationCommandUI, false);
    }
}

// While he drives, the vehicles of his side that he does not drive take his vehicle commands.
void VehicleEntered(Object& vehicle) {
    TankManager* tanks = TankManager::Instance;
    if (!Driving() || !tanks) return;
    // The components may sit on a parent of the collider's object. The list holds the collider's
    // object itself, which is what VehicleLeft looks for.
    const TankMotor* motor = vehicle.GetComponentInParent<TankMotor>();
    const TankAI* ai = vehicle.GetComponentInParent<TankAI>();
    // A vehicle without a TankAI has no known side and is not listed.
    if ((motor && motor->PlayerDriving) || !ai || ai->Faction != (SovietSide() ? 2 : 1)) return;
    AddOnce(tanks->TanksNear, vehicle);
    if (TankUI* ui = TankUI::Instance; ui && !Shown(ui->TankCommandUI)) Show(ui->TankCommandUI, true);
}

void VehicleLeft(const Object& vehicle) {
    TankManager* tanks = TankManager::Instance;
    // Entry asks whether he is driving, exit does not: a vehicle listed during a drive must still
    // come off the list after he has got out.
    if (!tanks) return;
    std::erase(tanks->TanksNear, &vehicle);
    TankUI* ui = TankUI::Instance;
    if (ui && Shown(ui->TankCommandUI) && tanks->TanksFollowing.empty() && tanks->TanksNear.empty())
        Show(ui->TankCommandUI, false);
}

} // namespace

void PlayerDetectCommand::OnTriggerEnter(Collider& other) {
    Object& o = other.GetObject();
    switch (KindOf(o.Tag)) {
    case Kind::Soldier: SoldierEntered(o); break;
    case Kind::Rider: RiderEntered(o); break;
    case Kind::Formation: FormationEntered(o); break;
    case Kind::Vehicle: VehicleEntered(o); break;
    case Kind::Other: break;
    }
}

void PlayerDetectCommand::OnTriggerExit(Collider& other) {
    Object& o = other.GetObject();
    // The tag and the player's side are read afresh here, so both must be the same as on entry for
    // the object to be taken off its list.
    switch (KindOf(o.Tag)) {
    case Kind::Soldier: SoldierLeft(o); break;
    case Kind::Rider: RiderLeft(o); break;
    case Kind::Formation: FormationLeft(o); break;
    case Kind::Vehicle: VehicleLeft(o); break;
    case Kind::Other: break;
    }
}

void PlayerDetectCommand::Describe(TypeInfo<PlayerDetectCommand>&) {}

REGISTER_COMPONENT(PlayerDetectCommand);
