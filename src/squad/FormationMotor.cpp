#include "squad/FormationMotor.h"

#include "platform/Describe.h"
#include "platform/World.h"
#include "squad/FormationManager.h"
#include "squad/FormationStats.h"

void FormationMotor::DestroyFormation() {
    Object& formation = GetObject();
    if (FormationManager* manager = FormationManager::Instance) manager->FormationGone(formation);
    Destroy(&formation);
}

void FormationMotor::Describe(TypeInfo<FormationMotor>& t) {
    t.Field("FromFormationStats", &FormationMotor::FromFormationStats)
        .Field("UnitPositions", &FormationMotor::UnitPositions)
        .Field("Speed", &FormationMotor::Speed)
        .Field("Opmode", &FormationMotor::Opmode)
        .Field("TargetWaypoint", &FormationMotor::TargetWaypoint)
        .Field("ColumnOrder", &FormationMotor::ColumnOrder);
    t.Method("DestroyFormation", &FormationMotor::DestroyFormation);
}

REGISTER_COMPONENT(FormationMotor);
