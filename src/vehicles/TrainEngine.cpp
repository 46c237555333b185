/*
 * Works out a locomotive's speed from power and friction in each frame, moves it along its forward
 * axis and steers it by rail nodes through TrainRails. Power comes from the player's steam slider
 * or from SpeedControlAI; ReversePower gives the direction of the push, while Reverse tells which
 * way the train really runs. Nothing moves until TrainStarted is set. MainTimer corrects the
 * course each second, and SmokePuffTimer runs between OperateTrain and ExitTrain. Lost hit points
 * and hard collisions both end in Wreck, after which Destroyed holds the train still.
 */
#include "vehicles/TrainEngine.h"

#include <cmath>

#include "artillery/Gun42PounderControl.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"
#include "vehicles/RailroadNavCol.h"
#include "vehicles/TrainManager.h"
#include "vehicles/TrainRails.h"
#include "vehicles/TrainUI.h"

namespace {
constexpr float PuffBeat = 1.17f;              // seconds between puffs at pitch 1
constexpr int PuffParticles = 25;
constexpr float Friction = 0.03f;              // of the speed, per second
constexpr float FallenBelowDeck = 0.5f;        // his height over the locomotive's below this: he fell off
constexpr float StrayFromControls = 4.f;       // squared metres from the place at the controls
constexpr float WreckingSpeed = 1.f;
constexpr float WreckXp = 250.f;

void Say(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(text);
}
} // namespace

void TrainEngine::OnStart() {
    // CourseCorrection falls back on Direction when a node is missing, so it needs a first value.
    if (ForwardNavCol) Direction = ForwardNavCol->GetTransform().Position() - GetTransform().Position();
    StartRoutine("MainTimer");
}

void TrainEngine::OnFrame() {
    // Ahead of the check on TrainStarted, so sound and animation are updated on a standing train
    // too.
    SoundUpdate();
    if (Animator* animator = TrainAnimator.Get()) animator->SetFloat("Speed", SpeedCurrent * 0.5f);
    if (!TrainStarted) return;
    const float dt = Time::DeltaTime();
    float power = SpeedControlAI;
    if (PlayerDriving) {
        if (Object* player = PlayerMotor::Player.Get();
            player && player->GetTransform().Position().y < GetTransform().Position().y + FallenBelowDeck) {
            // With the locomotive at height 10 he has fallen off below 10.5. The power for this
            // one frame still comes from the slider.
            PlayerDriving = false;
            if (TrainUI::Instance) TrainUI::Instance->ExitTrain();
        }
        power = TrainManager::Instance ? TrainManager::Instance->SteamSliderValue : 0.f;
    }
    // Holds this frame's change of speed, not a rate, as the frame time is in it: power 0.7,
    // EnginePower 2 and 0.02 s give 0.014, or -0.014 with ReversePower.
    Acceleration = power * dt * EnginePower * (ReversePower ? -0.5f : 0.5f);
    // Reverse follows the sign of the speed, not ReversePower, so reversed power first brakes a
    // train, and the turn is taken once the speed has dropped below 0.
    if ((SpeedCurrent < 0.f) != Reverse) {
        // Turning about: an AI train may halt here until its driver starts it again.
        if (!PlayerDriving && Random::Value() < 0.4f) TrainStarted = false;
        Reverse = SpeedCurrent < 0.f;
        if (InsideNavCol) NewRailDirection(Reverse ? ReverseNavCol.Get() : ForwardNavCol.Get());
    }
    // At the limit no power counts, in either direction, until friction has brought the speed back
    // below it; the last step may overshoot by one Acceleration.
    if (Reverse ? SpeedCurrent > -MaxSpeed : SpeedCurrent < MaxSpeed) SpeedCurrent += Acceleration;
    // In proportion to the speed, so it slows the train without turning it: 10 m/s loses about 0.3
    // m/s in a second.
    SpeedCurrent -= Friction * SpeedCurrent * dt;
    if (Destroyed) {
        // A wreck may still have TrainStarted set, so the power added above has to be wiped out
        // again.
        SpeedCurrent = 0.f;
        return;
    }
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + t.Forward() * (SpeedCurrent * dt));
}

void TrainEngine::NewRailDirection(RailroadNavCol* node) {
    if (!node) return;
    TrainRails::NextNode(GetTransform().Position(), *node, Reverse, ForwardNavCol, ReverseNavCol, Direction);
    CourseCorrection();
}

void TrainEngine::CourseCorrection() {
    // Without the node it needs it keeps its old direction and still turns to it.
    TrainRails::AimAtNodes(GetTransform(), Reverse, ForwardNavCol, ReverseNavCol, Direction);
    TrainRails::Face(GetTransform(), Direction);
}

void TrainEngine::SoundUpdate() {
    AudioSource* steam = SteamPuffAudioSource.Get();
    if (!steam) return;
    if (SpeedCurrent != 0.f) {
        if (!steam->IsPlaying()) steam->Play();
        // The two rules meet at 1.6, where a quarter of the speed is 0.4; at 8 the pitch is 2.
        // SmokePuffTimer takes its beat from this pitch.
        steam->Pitch = std::abs(SpeedCurrent) > 1.6f ? std::abs(SpeedCurrent * 0.25f) : 0.4f;
    } else if (!Destroyed) {
        // A wreck's source is left alone, since Wreck sounds the crash on it and a stop could cut
        // that short.
        steam->Stop();
    }
}

void TrainEngine::UpdateHP() {
    // To be called once HP has been lowered; Wreck itself ignores a second call.
    if (HP > 0.f) return;
    Wreck();
}

void TrainEngine::TrainCollision(Object& bumper) {
    if (Destroyed) return;
    // Met running backwards (a sensor at the last car's tail) the same rule holds the other way.
    if (std::abs(SpeedCurrent) > WreckingSpeed) {
        // The other train is sought on the bumper's direct parent, and its own speed does not
        // matter. If there is none, only this train is wrecked.
        Object* carrier = bumper.GetTransform().Parent();
        if (TrainEngine* other = carrier ? carrier->GetComponent<TrainEngine>() : nullptr; other && other != this) other->Wreck();
        Wreck();
        return;
    }
    SpeedCurrent = 0.f;
    ReversePower = !Reverse;                   // the power now pulls away from the buffer
}

void TrainEngine::Wreck() {
    if (Destroyed) return;
    // Set before the rest and checked on entry, so the effects and the 250 XP come once.
    Destroyed = true;
    if (SteamSmokeParticles) SteamSmokeParticles->GetObject().SetActive(false);
    Show(DestroyedBlastParticles, true);
    Show(DestroyedParticles, true);
    StopRoutine("SmokePuffTimer");
    StopRoutine("MainTimer");
    SmokeParticleTimerStarted = false;
    if (HitByPlayer && SkillManager::Instance) {
        SkillManager::Instance->Xp += WreckXp;
        SkillManager::Instance->UpdateRank();
    }
    if (AudioSource* steam = SteamPuffAudioSource.Get(); steam && SoundClips::Instance && SoundClips::Instance->TrainCollision)
        steam->PlayOneShot(SoundClips::Instance->TrainCollision);
}

void TrainEngine::OperateTrain() {
    // The flag keeps a second puff loop from starting beside the first, which would double the
    // smoke.
    if (SmokeParticleTimerStarted || Destroyed) return;
    SmokeParticleTimerStarted = true;
    StartRoutine("SmokePuffTimer");
}

void TrainEngine::ExitTrain() {
    // Ends the puffs only; TrainStarted and the speed are untouched, so a running train runs on.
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
        // The pitch is read anew for each puff: 2 waits 0.585 s, 0.4 waits 2.925 s.
        co_await Wait(PuffBeat / pitch);
        if (ParticleSystem* smoke = SteamSmokeParticles.Get()) smoke->Emit(PuffParticles);
    }
}

Routine TrainEngine::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        Object* player = PlayerMotor::Player.Get();
        if (PlayerDriving && player && BoardPos && TrainUI::Instance) {
            const Vector3 d = player->GetTransform().Position() - BoardPos->GetTransform().Position();
            // More than two metres away the panel goes, but PlayerDriving stays, so the slider
            // still sets the power.
            if (glm::dot(d, d) > StrayFromControls) Show(TrainUI::Instance->OperateTrainUI, false);
        }
        if (TrainStarted) CourseCorrection();
        if (!PlayerDriving || std::abs(SpeedCurrent) <= 0.1f) continue;
        SkillManager* skills = SkillManager::Instance;
        // Drawn once a second while he drives faster than 0.1: 2 in 100 for the first skill and,
        // only if that fails, 1 in 100 for the second, so both never come together.
        if (Random::Value() > 0.98f) {
            if (skills) skills->Locomotive += skills->SkillGain;
            Say("Locomotive+");
        } else if (Random::Value() > 0.99f) {
            if (skills) skills->Mechanic += skills->SkillGain;
            Say("Mechanic+");
        }
    }
}

void TrainEngine::Describe(TypeInfo<TrainEngine>& t) {
    t.Field("PlayerDriving", &TrainEngine::PlayerDriving)
        .Field("Reverse", &TrainEngine::Reverse)
        .Field("ReversePower", &TrainEngine::ReversePower)
        .Field("ForwardNavCol", &TrainEngine::ForwardNavCol)
        .Field("ReverseNavCol", &TrainEngine::ReverseNavCol)
        .Field("InsideNavCol", &TrainEngine::InsideNavCol)
        .Field("Direction", &TrainEngine::Direction)
        .Field("EnginePower", &TrainEngine::EnginePower)
        .Field("SpeedCurrent", &TrainEngine::SpeedCurrent)
        .Field("Acceleration", &TrainEngine::Acceleration)
        .Field("SpeedControlAI", &TrainEngine::SpeedControlAI)
        .Field("Faction", &TrainEngine::Faction)
        .Field("TrainStarted", &TrainEngine::TrainStarted)
        .Field("Destroyed", &TrainEngine::Destroyed)
        .Field("MaxSpeed", &TrainEngine::MaxSpeed)
        .Field("HP", &TrainEngine::HP)
        .Field("HitByPlayer", &TrainEngine::HitByPlayer)
        .Field("BoardPos", &TrainEngine::BoardPos)
        .Field("FrontCannonScript", &TrainEngine::FrontCannonScript)
        .Field("FrontCannonCamera", &TrainEngine::FrontCannonCamera)
        .Field("FrontCamera", &TrainEngine::FrontCamera)
        .Field("TrainAnimator", &TrainEngine::TrainAnimator)
        .Field("SteamPuffAudioSource", &TrainEngine::SteamPuffAudioSource)
        .Field("SteamSmokeParticles", &TrainEngine::SteamSmokeParticles)
        .Field("SmokeParticleTimerStarted", &TrainEngine::SmokeParticleTimerStarted)
        .Field("DestroyedBlastParticles", &TrainEngine::DestroyedBlastParticles)
        .Field("DestroyedParticles", &TrainEngine::DestroyedParticles);
    t.Method("UpdateHP", &TrainEngine::UpdateHP)
        .Method("CourseCorrection", &TrainEngine::CourseCorrection)
        .Method("OperateTrain", &TrainEngine::OperateTrain)
        .Method("ExitTrain", &TrainEngine::ExitTrain)
        .Method("StartTrain", &TrainEngine::StartTrain)
        .Method("StopTrain", &TrainEngine::StopTrain);
    // StartRoutine and StopRoutine ask for these names, so a rename has to be made there too.
    t.Routine("SmokePuffTimer", &TrainEngine::SmokePuffTimer).Routine("MainTimer", &TrainEngine::MainTimer);
}

REGISTER_COMPONENT(TrainEngine);
