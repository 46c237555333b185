#include "world/WeatherManager.h"

#include "platform/Describe.h"

WeatherManager* WeatherManager::Instance = nullptr;

void WeatherManager::OnCreate() { Instance = this; }

void WeatherManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WeatherManager::Describe(TypeInfo<WeatherManager>& t) {
    t.Field("Temperature", &WeatherManager::Temperature)
        .Field("Wind", &WeatherManager::Wind)
        .Field("ColdTempColor10", &WeatherManager::ColdTempColor10)
        .Field("ColdTempColorWhite1", &WeatherManager::ColdTempColorWhite1);
}

REGISTER_COMPONENT(WeatherManager);
