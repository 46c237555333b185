/*
 * Publishes the shared state through which the train panels find the active locomotive and store
 * the slider's power.
 */
#include "vehicles/TrainManager.h"

#include "platform/Describe.h"
#include "vehicles/TrainEngine.h"

TrainManager* TrainManager::Instance = nullptr;

void TrainManager::OnCreate() { Instance = this; }

void TrainManager::OnDestroy() {
    // Only the published instance clears the pointer, so a later one that replaced it stays
    // published.
    if (Instance == this) Instance = nullptr;
}

void TrainManager::Describe(TypeInfo<TrainManager>& t) {
    t.Field("ActiveTrain", &TrainManager::ActiveTrain)
        .Field("ActiveTrainEngine", &TrainManager::ActiveTrainEngine)
        .Field("SteamSliderValue", &TrainManager::SteamSliderValue)
        .Field("UsingTrainFrontCannon", &TrainManager::UsingTrainFrontCannon)
        .Field("UsingTrainFrontCamera", &TrainManager::UsingTrainFrontCamera);
}

REGISTER_COMPONENT(TrainManager);
