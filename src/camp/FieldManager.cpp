#include "camp/FieldManager.h"

#include "platform/Describe.h"

FieldManager* FieldManager::Instance = nullptr;

void FieldManager::OnCreate() { Instance = this; }

void FieldManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FieldManager::Describe(TypeInfo<FieldManager>& t) {
    t.Field("ActiveField", &FieldManager::ActiveField)
        .Field("CottonFields", &FieldManager::CottonFields)
        .Field("TobaccoFields", &FieldManager::TobaccoFields)
        .Field("SugarFields", &FieldManager::SugarFields)
        .Field("YamsFields", &FieldManager::YamsFields);
}

REGISTER_COMPONENT(FieldManager);
