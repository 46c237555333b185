#include "nation/TouristManager.h"

#include "platform/Describe.h"
#include "rivals/ArmyNavi.h"

TouristManager* TouristManager::Instance = nullptr;

void TouristManager::OnCreate() { Instance = this; }

void TouristManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TouristManager::Describe(TypeInfo<TouristManager>& t) {
    using T = TouristManager;
    t.Field("TouristVisitedTotal", &T::TouristVisitedTotal)
        .Field("TouristKilledTotal", &T::TouristKilledTotal)
        .Field("TouristRating", &T::TouristRating)
        .Field("TouristIncomeTotal", &T::TouristIncomeTotal)
        .Field("Hotels", &T::Hotels)
        .Field("Resorts", &T::Resorts)
        .Field("Attractions", &T::Attractions)
        .Field("TouristConvoysSpawned", &T::TouristConvoysSpawned)
        .Field("TouristConvoysDestroyedTotal", &T::TouristConvoysDestroyedTotal)
        .Field("TouristConvoysReturnedTotal", &T::TouristConvoysReturnedTotal);
}

REGISTER_COMPONENT(TouristManager);
