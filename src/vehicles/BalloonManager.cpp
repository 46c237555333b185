/*
 * Holds the shared reference by which BalloonControl's area check tells BalloonUI which balloon to
 * act on; OnDestroy clears Instance only if it still points here.
 */
#include "vehicles/BalloonManager.h"

#include "platform/Describe.h"
#include "vehicles/BalloonControl.h"

BalloonManager* BalloonManager::Instance = nullptr;

void BalloonManager::OnCreate() { Instance = this; }

void BalloonManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BalloonManager::Describe(TypeInfo<BalloonManager>& t) { t.Field("ActiveBalloon", &BalloonManager::ActiveBalloon); }

REGISTER_COMPONENT(BalloonManager);
