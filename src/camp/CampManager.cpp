/*
 * Publishes one shared object that holds each side's camps by sector and the active camp. The code
 * here only sets and clears Instance and registers the fields; it changes neither the lists nor
 * the active camp.
 */
#include "camp/CampManager.h"

#include "platform/Describe.h"

CampManager* CampManager::Instance = nullptr;

void CampManager::OnCreate() { Instance = this; }

void CampManager::OnDestroy() {
    // If a later manager has already replaced this one, Instance must go on pointing to it.
    if (Instance == this) Instance = nullptr;
}

void CampManager::Describe(TypeInfo<CampManager>& t) {
    t.Field("ActiveCamp", &CampManager::ActiveCamp)
        .Field("ConfederateCampsSector1", &CampManager::ConfederateCampsSector1)
        .Field("ConfederateCampsSector2", &CampManager::ConfederateCampsSector2)
        .Field("ConfederateCampsSector3", &CampManager::ConfederateCampsSector3)
        .Field("ConfederateCampsSector4", &CampManager::ConfederateCampsSector4)
        .Field("ConfederateCampsSector5", &CampManager::ConfederateCampsSector5)
        .Field("UnionCampsSector1", &CampManager::UnionCampsSector1)
        .Field("UnionCampsSector2", &CampManager::UnionCampsSector2)
        .Field("UnionCampsSector3", &CampManager::UnionCampsSector3)
        .Field("UnionCampsSector4", &CampManager::UnionCampsSector4)
        .Field("UnionCampsSector5", &CampManager::UnionCampsSector5);
}

REGISTER_COMPONENT(CampManager);
