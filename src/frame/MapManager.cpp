#include "frame/MapManager.h"

#include "platform/Describe.h"

MapManager* MapManager::Instance = nullptr;

void MapManager::OnCreate() { Instance = this; }

void MapManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MapManager::Describe(TypeInfo<MapManager>& t) { t.Field("StrongholdMarked", &MapManager::StrongholdMarked); }

REGISTER_COMPONENT(MapManager);
