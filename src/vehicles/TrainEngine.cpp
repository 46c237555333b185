#include "vehicles/TrainEngine.h"

#include "artillery/Gun42PounderControl.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/ParticleSystem.h"
#include "platform/Routine.h"
#include "platform/World.h"

namespace {
constexpr float PuffBeat = 1.17f;              // seconds between puffs at pitch 1
constexpr int PuffParticles = 25;
} // namespace

void TrainEngine::UpdateHP() {
    if (HP > 0.f || GetObject().DestroyPending()) return;
    Destroy(&GetObject());
}

void TrainEngine::OperateTrain() {
    if (SmokeParticleTimerStarted) return;
    SmokeParticleTimerStarted = true;
    StartRoutine("SmokePuffTimer");
}

void TrainEngine::ExitTrain() {
    StopRoutine("SmokePuffTimer");
    SmokeParticleTimerStarted = false;
}

void TrainEngine::StartTrain() { TrainStarted = true; }

void TrainEngine::StopTrain() { TrainStarted = false; }

Routine TrainEngine::SmokePuffTimer() {
    for (;;) {
        const AudioSource* steam = SteamPuffAudioSource.Get();
        // A silent or unpitched whistle keeps the beat of pitch 1 rather than stalling the puffs.
        const float pitch = steam && steam->Pitch > 0.f ? steam->Pitch : 1.f;
        co_await Wait(PuffBeat / pitch);
        if (ParticleSystem* smoke = SteamSmokeParticles.Get()) smoke->Emit(PuffParticles);
    }
}

void TrainEngine::Describe(TypeInfo<TrainEngine>& t) {
    t.Field("PlayerDriving", &TrainEngine::PlayerDriving)
        .Field("TrainStarted", &TrainEngine::TrainStarted)
        .Field("HP", &TrainEngine::HP)
        .Field("HitByPlayer", &TrainEngine::HitByPlayer)
        .Field("BoardPos", &TrainEngine::BoardPos)
        .Field("FrontCannonScript", &TrainEngine::FrontCannonScript)
        .Field("FrontCannonCamera", &TrainEngine::FrontCannonCamera)
        .Field("FrontCamera", &TrainEngine::FrontCamera)
        .Field("SteamPuffAudioSource", &TrainEngine::SteamPuffAudioSource)
        .Field("SteamSmokeParticles", &TrainEngine::SteamSmokeParticles)
        .Field("SmokeParticleTimerStarted", &TrainEngine::SmokeParticleTimerStarted);
    t.Method("UpdateHP", &TrainEngine::UpdateHP)
        .Method("OperateTrain", &TrainEngine::OperateTrain)
        .Method("ExitTrain", &TrainEngine::ExitTrain)
        .Method("StartTrain", &TrainEngine::StartTrain)
        .Method("StopTrain", &TrainEngine::StopTrain);
    t.Routine("SmokePuffTimer", &TrainEngine::SmokePuffTimer);
}

REGISTER_COMPONENT(TrainEngine);
