/*
 * Creates fields from crop templates and keeps the running number and the latest field. BuildField
 * picks a template, places a copy at the player, then numbers it; the lists by crop are not filled
 * here.
 */
#include "camp/FieldManager.h"

#include "camp/FieldControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

FieldManager* FieldManager::Instance = nullptr;

void FieldManager::OnCreate() { Instance = this; }

void FieldManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FieldManager::BuildField(int fieldtype) {
    switch (fieldtype) {
    case 1: lastTemplate = &CottonFieldPrefab; break;
    case 2: lastTemplate = &TobaccoFieldPrefab; break;
    case 3: lastTemplate = &SugarFieldPrefab; break;
    case 4: lastTemplate = &YamsFieldPrefab; break;
    // After cotton, a call with 7 leaves lastTemplate on the cotton prefab and plants cotton
    // again.
    default: break;                            // the crop planted last
    }
    // Covers both no crop chosen yet and a chosen crop whose prefab is unset.
    if (!lastTemplate || !*lastTemplate) return;
    Object* field = Instantiate(*lastTemplate, PlayerMotor::PlayerPos, Quaternion(1.f, 0.f, 0.f, 0.f));
    if (!field) return;
    // Counting only after the copy exists keeps failed attempts from using up a number: the first
    // field made gets 1, the next 2.
    ++FieldIdCount;
    ActiveField = field;
    if (auto* control = field->GetComponent<FieldControl>()) control->FieldIdNr = FieldIdCount;
}

void FieldManager::Describe(TypeInfo<FieldManager>& t) {
    t.Field("CottonFieldPrefab", &FieldManager::CottonFieldPrefab)
        .Field("TobaccoFieldPrefab", &FieldManager::TobaccoFieldPrefab)
        .Field("SugarFieldPrefab", &FieldManager::SugarFieldPrefab)
        .Field("YamsFieldPrefab", &FieldManager::YamsFieldPrefab)
        .Field("ActiveField", &FieldManager::ActiveField)
        .Field("FieldIdCount", &FieldManager::FieldIdCount)
        .Field("CottonFields", &FieldManager::CottonFields)
        .Field("TobaccoFields", &FieldManager::TobaccoFields)
        .Field("SugarFields", &FieldManager::SugarFields)
        .Field("YamsFields", &FieldManager::YamsFields)
        .Field("NoSpaceToPlantField", &FieldManager::NoSpaceToPlantField);
}

REGISTER_COMPONENT(FieldManager);
