#include "rivals/RoadManager.h"

#include "platform/Describe.h"
#include "rivals/RoadControl.h"

RoadManager* RoadManager::Instance = nullptr;

void RoadManager::OnCreate() { Instance = this; }

void RoadManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RoadManager::Describe(TypeInfo<RoadManager>& t) { t.Field("RoadWaypoints", &RoadManager::RoadWaypoints); }

REGISTER_COMPONENT(RoadManager);
