#include "squad/FormationManager.h"

#include "frame/GameMainUI.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "player/PlayerMotor.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"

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

void FormationManager::BreakFormation() {
    FormationMotor* motor = ActiveMotor();
    if (!motor) return;
    if (FormationStats* stats = motor->FromFormationStats.Get())
        for (const ObjectRef& soldier : stats->Soldiers)
            if (soldier) soldier->GetTransform().SetParent(nullptr, true);
    // ... switching the soldiers' detection sensors on again comes with the soldier's body.
    motor->DestroyFormation();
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
        .Field("ActiveFormation", &FormationManager::ActiveFormation);
    t.Method("UddateFormationButtons", &FormationManager::UddateFormationButtons)
        .Method("BreakFormation", &FormationManager::BreakFormation)
        .Method("FormationChargeForward", &FormationManager::FormationChargeForward)
        .Method("FormationColoumn", &FormationManager::FormationColoumn)
        .Method("FormationLine", &FormationManager::FormationLine)
        .Method("FormationFollow", &FormationManager::FormationFollow)
        .Method("FormationStay", &FormationManager::FormationStay);
}

REGISTER_COMPONENT(FormationManager);
