/*
 * Offers the message lists through a static pointer that is set at creation and cleared at
 * destruction. The code here neither fills nor reads the lists.
 */
#include "frame/LanguageTexts.h"

#include "platform/Describe.h"

LanguageTexts* LanguageTexts::Instance = nullptr;

void LanguageTexts::OnCreate() { Instance = this; }

void LanguageTexts::OnDestroy() {
    // If a second instance was created meanwhile, the pointer is its own and stays.
    if (Instance == this) Instance = nullptr;
}

void LanguageTexts::Describe(TypeInfo<LanguageTexts>& t) {
    using L = LanguageTexts;
    // Vehicle hits have a FIN list alone and AirplaneHit names no side; the other events come in
    // FIN and RUS pairs.
    t.Field("SoldierWoundedFIN", &L::SoldierWoundedFIN)
        .Field("SoldierWoundedRUS", &L::SoldierWoundedRUS)
        .Field("SoldierKilledFIN", &L::SoldierKilledFIN)
        .Field("SoldierKilledRUS", &L::SoldierKilledRUS)
        .Field("HighRankOfficerKilledFIN", &L::HighRankOfficerKilledFIN)
        .Field("HighRankOfficerKilledRUS", &L::HighRankOfficerKilledRUS)
        .Field("VehicleHitFIN", &L::VehicleHitFIN)
        .Field("VehicleDestroyedFIN", &L::VehicleDestroyedFIN)
        .Field("VehicleDestroyedRUS", &L::VehicleDestroyedRUS)
        .Field("AirplaneHit", &L::AirplaneHit)
        .Field("FighterDestroyedFIN", &L::FighterDestroyedFIN)
        .Field("FighterDestroyedRUS", &L::FighterDestroyedRUS)
        .Field("BomberDestroyedFIN", &L::BomberDestroyedFIN)
        .Field("BomberDestroyedRUS", &L::BomberDestroyedRUS);
}

REGISTER_COMPONENT(LanguageTexts);
