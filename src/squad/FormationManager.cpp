/*
 * Creates, fills, commands and dissolves formations through one shared Instance. Soldiers from
 * SoldierManager's lists are joined to the last entry of Formations, and NewFormation appends one
 * when that entry is full. The panel's orders reach the motor through ActiveMotor and set its
 * Opmode, a goal or a layout, which the motor then acts on in its own frame steps. Both ways of
 * breaking up free the men first and then destroy the formation; the motor's DestroyFormation
 * calls back into FormationGone to clean the lists.
 */
#include "squad/FormationManager.h"

#include <algorithm>
#include <string>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"
#include "squad/OfficerAI.h"
#include "squad/SoldierManager.h"

FormationManager* FormationManager::Instance = nullptr;

void FormationManager::OnCreate() { Instance = this; }

void FormationManager::OnDestroy() {
    // A manager created later may have taken Instance over, and the end of the old one must not
    // clear it.
    if (Instance == this) Instance = nullptr;
}

// Null means there is nothing to command, and each order then returns at once; only a formation
// that lacks its motor is logged.
FormationMotor* FormationManager::ActiveMotor() const {
    if (!ActiveFormation) return nullptr;
    auto* motor = ActiveFormation->GetComponent<FormationMotor>();
    if (!motor) Log::ProgrammingError("FormationManager: formation \"", ActiveFormation->Name, "\" has no FormationMotor");
    return motor;
}

void FormationManager::UddateFormationButtons() {
    // Dead references go first, or a destroyed formation would keep the panel open.
    DropMissing(FormationsNear);
    if (GameMainUI::Instance && GameMainUI::Instance->FormationUI)
        GameMainUI::Instance->FormationUI->SetActive(!FormationsNear.empty());
}

namespace {

// Sixteen men fill it: 15 gives false, 16 true. A missing formation or one without stats also
// counts as full, so AddSoldiersToFormation makes a new one instead of sending men there.
bool Full(const Object* formation) {
    const FormationStats* stats = formation ? formation->GetComponent<FormationStats>() : nullptr;
    return !stats || static_cast<int>(stats->Soldiers.size()) > 15;
}

bool InFormation(const Object& soldier) {
    const SoldierMotor* body = soldier.GetComponent<SoldierMotor>();
    return body && body->InFormation;
}

// The living members of a formation, in joining order.
std::vector<SoldierMotor*> Members(const FormationMotor& motor) {
    std::vector<SoldierMotor*> out;
    const FormationStats* stats = motor.FromFormationStats.Get();
    if (!stats) return out;
    for (const ObjectRef& member : stats->Soldiers)
        if (SoldierMotor* body = member ? member->GetComponent<SoldierMotor>() : nullptr; body && !body->Dead) out.push_back(body);
    return out;
}

void Say(SoldierMotor& member, const ClipRef* clip) {
    AudioSource* voice = member.MainAudioSource.Get();
    if (voice && clip && *clip) voice->PlayOneShot(*clip);
}

// The soldier brain is asked first and the officer brain only in its absence; an object with
// neither stays out.
void Join(Object& soldier, Object& formation) {
    if (SoldierAI* brain = soldier.GetComponent<SoldierAI>()) brain->MoveToFormtion(&formation);
    else if (OfficerAI* officer = soldier.GetComponent<OfficerAI>()) officer->MoveToFormtion(&formation);
}

} // namespace

void FormationManager::NewFormation() {
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    const TemplateRef& prefab = soviet ? FormationNPrefab : FormationSPrefab;
    if (!prefab) {
        Log::ProgrammingError("FormationManager: no ", soviet ? "FormationNPrefab" : "FormationSPrefab", " to form up in");
        return;
    }
    Object* made = Instantiate(prefab, PlayerMotor::PlayerPos, Math::Euler({0.f, PlayerMotor::RotationY, 0.f}));
    if (!made) return;
    Formation = made;
    Formations.emplace_back(made);
    // Numbered as the formation panel's choice buttons count them.
    made->Name = "Formation" + std::to_string(Formations.size());
    ActiveFormation = made;
    UddateFormationButtons();
    if (auto* motor = made->GetComponent<FormationMotor>()) motor->Line();
}

void FormationManager::CreateFormation() { ActiveFormation = Formation; }

void FormationManager::AddSoldiersToFormation() {
    DropMissing(Formations);
    if (Formations.empty() || Full(Formations.back().Get())) NewFormation();
    // Still empty when NewFormation had no prefab or got no object; SoldierManager's lists then
    // stay untouched.
    if (Formations.empty()) return;
    Object& newest = *Formations.back();
    SoldierManager* squad = SoldierManager::Instance;
    if (!squad) return;
    for (const ObjectRef& soldier : squad->SoldiersFollowing)
        if (soldier) Join(*soldier, newest);
    for (const ObjectRef& soldier : squad->SoldiersNear)
        if (soldier && !InFormation(*soldier)) Join(*soldier, newest);
    squad->SoldiersFollowing.clear();
    squad->SoldiersNear.clear();
}

// Has to run while the formation still exists, since the list of men is read from its stats.
void FormationManager::FreeMembers(Object& formation) {
    FormationStats* stats = formation.GetComponent<FormationStats>();
    if (!stats) return;
    // Each man stands where he is and is his own again; what he is doing he goes on doing.
    for (const ObjectRef& soldier : stats->Soldiers) {
        if (!soldier) continue;
        // The release of a man with a SoldierAI is left to LeaveFormation; the steps below serve
        // men without one, such as officers.
        if (SoldierAI* brain = soldier->GetComponent<SoldierAI>()) {
            brain->LeaveFormation();
            continue;
        }
        soldier->GetTransform().SetParent(nullptr, true);
        if (SoldierMotor* body = soldier->GetComponent<SoldierMotor>()) {
            body->InFormation = false;
            if (Rigidbody* rb = body->HumanRigidBody.Get()) rb->Drag = 1.f;
        }
        if (OfficerAI* officer = soldier->GetComponent<OfficerAI>()) Show(officer->SoldierDetect, true);
    }
    // Emptied only after the loop that reads it; a second call then finds nobody to free.
    stats->Soldiers.clear();
}

void FormationManager::BreakFormation() {
    FormationMotor* motor = ActiveMotor();
    if (!motor) return;
    FreeMembers(motor->GetObject());
    motor->DestroyFormation();
}

// Works on the formation given, not on ActiveFormation. One without a motor is destroyed directly,
// as there is no DestroyFormation to do it.
void FormationManager::BreakFormationAuto(Object* formation) {
    if (!formation) return;
    FreeMembers(*formation);
    if (auto* motor = formation->GetComponent<FormationMotor>()) motor->DestroyFormation();
    else Destroy(formation);
}

void FormationManager::FormationGone(const Object& formation) {
    const auto isIt = [&](const ObjectRef& f) { return f.Get() == &formation; };
    std::erase_if(Formations, isIt);
    const bool wasNear = std::erase_if(FormationsNear, isIt) > 0;
    UddateFormationButtons();
    if (wasNear || ActiveFormation.Get() == &formation) ActiveFormation = nullptr;
    if (!wasNear || !GameMainUI::Instance) return;
    Show(GameMainUI::Instance->FormationUI, false);
    Show(GameMainUI::Instance->FormationCommandUI, false);
}

void FormationManager::FormationChargeForward() {
    FormationMotor* motor = ActiveMotor();
    if (!motor) return;
    const Object* player = PlayerMotor::Player.Get();
    const Vector3 ahead = player ? player->GetTransform().Forward() : Vector3(0.f, 0.f, 1.f);
    // The goal is measured from the player, not from the formation: standing at (10, 0, 20) and
    // facing +Z he sends it to (10, 0, 70).
    motor->TargetWaypoint = PlayerMotor::PlayerPos + 50.f * ahead;
    motor->Opmode = 3;
    const SoundClips* clips = SoundClips::Instance;
    if (!clips) return;
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    for (SoldierMotor* member : Members(*motor)) {
        const ClipRef* cries[] = {&clips->GoGoGo, &clips->YesSir, &clips->WatchOurFlanks, &clips->RebelYell1,
                                  &clips->RebelYell2, &clips->RebelYell3, &clips->ChargeThemBoysChargeThem, nullptr};
        // An index into cries: the Soviet side draws 0 to 2, one of the first three shouts; the
        // other side draws 0 to 7, where 7 is the nullptr entry that Say turns into silence.
        // Raising a limit needs entries to match.
        const int draw = soviet ? Random::RangeInclusive(0, 2) : Random::RangeInclusive(0, 7);
        Say(*member, cries[draw]);
    }
}

void FormationManager::FormationColoumn() {
    FormationMotor* motor = ActiveMotor();
    if (!motor) return;
    // Halts the formation: Steer does nothing in state 0, so the slots change places around a body
    // that is no longer pushed.
    motor->Opmode = 0;
    motor->Coloumn();
}

void FormationManager::FormationLine() {
    FormationMotor* motor = ActiveMotor();
    if (!motor) return;
    motor->Opmode = 0;
    motor->Line();
}

void FormationManager::FormationFollow() {
    FormationMotor* motor = ActiveMotor();
    if (!motor) return;
    // Set before the clips are looked up, so the order holds even when there is no sound to answer
    // it.
    motor->Opmode = 1;
    const SoundClips* clips = SoundClips::Instance;
    if (!clips) return;
    for (SoldierMotor* member : Members(*motor)) {
        // About 40% stay silent. Half of the others, 30%, say YesSir, and a fresh draw splits the
        // rest between NoProblem and Ok, about 15% each.
        if (Random::Value() <= 0.4f) continue;
        if (Random::Value() > 0.5f) Say(*member, &clips->YesSir);
        else Say(*member, Random::Value() > 0.5f ? &clips->NoProblem : &clips->Ok);
    }
}

void FormationManager::FormationStay() {
    FormationMotor* motor = ActiveMotor();
    if (!motor) return;
    motor->Opmode = 0;
    const SoundClips* clips = SoundClips::Instance;
    if (!clips) return;
    for (SoldierMotor* member : Members(*motor)) {
        // About 40% stay silent, and the speakers split evenly between the two replies, 30% each.
        if (Random::Value() <= 0.4f) continue;
        Say(*member, Random::Value() > 0.5f ? &clips->YesSir : &clips->Ok);
    }
}

void FormationManager::Describe(TypeInfo<FormationManager>& t) {
    t.Field("Formations", &FormationManager::Formations)
        .Field("FormationsNear", &FormationManager::FormationsNear)
        .Field("ActiveFormation", &FormationManager::ActiveFormation)
        .Field("FormationSPrefab", &FormationManager::FormationSPrefab)
        .Field("FormationNPrefab", &FormationManager::FormationNPrefab)
        .Field("Formation", &FormationManager::Formation);
    t.Method("UddateFormationButtons", &FormationManager::UddateFormationButtons)
        .Method("AddSoldiersToFormation", &FormationManager::AddSoldiersToFormation)
        .Method("NewFormation", &FormationManager::NewFormation)
        .Method("CreateFormation", &FormationManager::CreateFormation)
        .Method("BreakFormation", &FormationManager::BreakFormation)
        .Method("FormationChargeForward", &FormationManager::FormationChargeForward)
        .Method("FormationColoumn", &FormationManager::FormationColoumn)
        .Method("FormationLine", &FormationManager::FormationLine)
        .Method("FormationFollow", &FormationManager::FormationFollow)
        .Method("FormationStay", &FormationManager::FormationStay);
}

REGISTER_COMPONENT(FormationManager);
