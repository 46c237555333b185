#include "nation/AgricultureManager.h"

#include "nation/FarmFieldControl.h"
#include "nation/PivotIrrigationControl.h"
#include "platform/Describe.h"

AgricultureManager* AgricultureManager::Instance = nullptr;

void AgricultureManager::OnCreate() { Instance = this; }

void AgricultureManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AgricultureManager::Describe(TypeInfo<AgricultureManager>& t) {
    using A = AgricultureManager;
    t.Field("WheatStoredTotal", &A::WheatStoredTotal)
        .Field("CurrentProduction", &A::CurrentProduction)
        .Field("ExportedTotal", &A::ExportedTotal)
        .Field("ProducedTotal", &A::ProducedTotal)
        .Field("OlivesTotal", &A::OlivesTotal)
        .Field("DatesTotal", &A::DatesTotal)
        .Field("BananasTotal", &A::BananasTotal)
        .Field("ChickPeasTotal", &A::ChickPeasTotal)
        .Field("MintTotal", &A::MintTotal)
        .Field("PivotIrrigationFarms", &A::PivotIrrigationFarms)
        .Field("OrchardFarms", &A::OrchardFarms)
        .Field("FarmFields", &A::FarmFields);
}

REGISTER_COMPONENT(AgricultureManager);
