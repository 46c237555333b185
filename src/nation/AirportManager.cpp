#include "nation/AirportManager.h"

#include "platform/Describe.h"

AirportManager* AirportManager::Instance = nullptr;

void AirportManager::OnCreate() { Instance = this; }

void AirportManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AirportManager::Describe(TypeInfo<AirportManager>& t) {
    t.Field("QuelmiraCityInternationalAirport", &AirportManager::QuelmiraCityInternationalAirport);
}

REGISTER_COMPONENT(AirportManager);
