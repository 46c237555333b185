#include "squad/FormationManager.h"

#include <algorithm>
#include <string>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"
#include "squad/SoldierManager.h"

FormationManager* FormationManager::Instance = nullptr;

void FormationManager::OnCreate() { Instance = this; }

void FormationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

FormationMotor* FormationManager::ActiveMotor() const {
    if (!ActiveFormation) return nullptr;
    auto* motor = ActiveFormation->GetComponent<FormationMotor>();
    if (!motor) Log::ProgrammingError("FormationManager: formation \"", ActiveFormation->Name, "\" has no FormationMotor");
    return motor;
}

void FormationManager::UddateFormationButtons() {
    DropMissing(FormationsNear);
    if (GameMainUI::Instance && GameMainUI::Instance->FormationUI)
        GameMainUI::Instance->FormationUI->SetActive(!FormationsNear.empty());
}

namespace {

bool Full(const Object* formation) {
    const FormationStats* stats = formation ? formation->GetComponent<FormationStats>() : nullptr;
    return !stats || static_cast<int>(stats->Soldiers.size()) > 15;
}

bool InFormation(const Object& soldier) {
    const SoldierMotor* body = soldier.GetComponent<SoldierMotor>();
    return body && body->InFormation;
}

void Join(Object& soldier, Object& formation) {
    if (SoldierAI* brain = soldier.GetComponent<SoldierAI>()) brain->MoveToFormtion(&formation);
}

} // namespace

void FormationManager::AddSoldiersToFormation() {
    Formations.erase(std::remove_if(Formations.begin(), Formations.end(), [](const ObjectRef& f) { return !f; }),
                     Formations.end());
    if (Formations.empty() || Full(Formations.back().Get())) {
        if (!FormationTemplate) {
            Log::ProgrammingError("FormationManager: no FormationTemplate to form up in");
            return;
        }
        const PlayerMotor* player = PlayerMotor::Instance;
        const Transform* at = player ? &player->GetTransform() : nullptr;
        Object* made = Instantiate(FormationTemplate, at ? at->Position() : Vector3(0.f),
                                   at ? at->Rotation() : Quaternion(1.f, 0.f, 0.f, 0.f));
        if (!made) return;
        // Tagged for his side, so his command sensor takes it in as it does his side's soldiers.
        const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
        made->Tag = soviet ? "FormationN" : "FormationS";
        Formations.emplace_back(made);
        // Numbered as the formation panel's choice buttons count them.
        made->Name = "Formation" + std::to_string(Formations.size());
    }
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

void FormationManager::BreakFormation() {
    FormationMotor* motor = ActiveMotor();
    if (!motor) return;
    // Each man stands where he is and is his own again; what he is doing he goes on doing.
    if (FormationStats* stats = motor->FromFormationStats.Get()) {
        for (const ObjectRef& soldier : stats->Soldiers) {
            if (!soldier) continue;
            if (SoldierAI* brain = soldier->GetComponent<SoldierAI>()) {
                brain->LeaveFormation();
                continue;
            }
            soldier->GetTransform().SetParent(nullptr, true);
            if (SoldierMotor* body = soldier->GetComponent<SoldierMotor>()) body->InFormation = false;
        }
        stats->Soldiers.clear();
    }
    motor->DestroyFormation();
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
    if (const PlayerMotor* player = PlayerMotor::Instance) {
        const Transform& t = player->GetTransform();
        motor->TargetWaypoint = t.Position() + 50.f * t.Forward();
    }
    motor->Opmode = 3;
    // ... the soldiers' battle cries come with their voices.
}

void FormationManager::FormationColoumn() {
    FormationMotor* motor = ActiveMotor();
    if (!motor) return;
    motor->Opmode = 0;
    motor->ColumnOrder = true;
}

void FormationManager::FormationLine() {
    FormationMotor* motor = ActiveMotor();
    if (!motor) return;
    motor->Opmode = 0;
    motor->ColumnOrder = false;
}

void FormationManager::FormationFollow() {
    if (FormationMotor* motor = ActiveMotor()) motor->Opmode = 1;
    // ... the soldiers' answers come with their voices.
}

void FormationManager::FormationStay() {
    if (FormationMotor* motor = ActiveMotor()) motor->Opmode = 0;
}

void FormationManager::Describe(TypeInfo<FormationManager>& t) {
    t.Field("Formations", &FormationManager::Formations)
        .Field("FormationsNear", &FormationManager::FormationsNear)
        .Field("ActiveFormation", &FormationManager::ActiveFormation)
        .Field("FormationTemplate", &FormationManager::FormationTemplate);
    t.Method("UddateFormationButtons", &FormationManager::UddateFormationButtons)
        .Method("AddSoldiersToFormation", &FormationManager::AddSoldiersToFormation)
        .Method("BreakFormation", &FormationManager::BreakFormation)
        .Method("FormationChargeForward", &FormationManager::FormationChargeForward)
        .Method("FormationColoumn", &FormationManager::FormationColoumn)
        .Method("FormationLine", &FormationManager::FormationLine)
        .Method("FormationFollow", &FormationManager::FormationFollow)
        .Method("FormationStay", &FormationManager::FormationStay);
}

REGISTER_COMPONENT(FormationManager);
