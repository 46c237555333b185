#include "nation/CityManager.h"

#include "nation/CityControl.h"
#include "platform/Describe.h"

CityManager* CityManager::Instance = nullptr;

void CityManager::OnCreate() { Instance = this; }

void CityManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CityManager::Describe(TypeInfo<CityManager>& t) { t.Field("Cities", &CityManager::Cities); }

REGISTER_COMPONENT(CityManager);
