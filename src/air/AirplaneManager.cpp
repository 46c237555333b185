#include "air/AirplaneManager.h"

#include "air/AirplaneMotor.h"
#include "platform/Describe.h"
#include "player/PlayerMotor.h"

AirplaneManager* AirplaneManager::Instance = nullptr;

void AirplaneManager::OnCreate() { Instance = this; }

void AirplaneManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AirplaneManager::ExitPlane() {
    if (PlayerMotor::Instance) PlayerMotor::Instance->Flying = false;
    ActiveAirplaneMotor = nullptr;
}

void AirplaneManager::Describe(TypeInfo<AirplaneManager>& t) {
    t.Field("ActiveAirplane", &AirplaneManager::ActiveAirplane)
        .Field("ActiveAirplaneMotor", &AirplaneManager::ActiveAirplaneMotor)
        .Field("AirplaneSectorsFIN", &AirplaneManager::AirplaneSectorsFIN)
        .Field("AirplaneSectorsRUS", &AirplaneManager::AirplaneSectorsRUS);
    t.Method("ExitPlane", &AirplaneManager::ExitPlane);
}

REGISTER_COMPONENT(AirplaneManager);
