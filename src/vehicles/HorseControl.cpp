#include "vehicles/HorseControl.h"

#include "frame/GameMainUI.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "squad/CavalryMotor.h"
#include "vehicles/HorseManager.h"

void HorseControl::OnEnable() {
    if (Started()) RestartRoutine("IdleTimer");
}

void HorseControl::OnStart() {
    SlopeFactor = 1.f;
    StartRoutine("IdleTimer");
}

void HorseControl::OnPhysicsStep() {
    if (Rigidbody* body = HorseRigidbody.Get()) Speed = glm::length(body->Velocity());
}

Routine HorseControl::IdleTimer() {
    for (;;) {
        co_await Wait(Random::Range(1.f, 4.f));
        if (dead) co_return;
        RotationSpeed = Random::Value() < 0.4f ? Random::Range(-0.6f, 0.6f) * RotationSpeedFactor : 0.f;
        SpeedFactor = Random::Value() < 0.4f ? Random::Range(0.9f, 1.f) : 0.f;
    }
}

void HorseControl::HorseDeath() {
    if (dead) return;
    dead = true;
    Object& horse = GetObject();
    HorseManager* horses = HorseManager::Instance;
    if (PlayerIsRiding && horses) {
        horses->Activehorse = &horse;           // dismounting acts on the active horse
        horses->DismountHorse();
        if (GameMainUI::Instance && GameMainUI::Instance->HorseMountedUI)
            GameMainUI::Instance->HorseMountedUI->SetActive(false);
    }
    if (horses && horses->Activehorse.Get() == &horse) horses->Activehorse = nullptr;
    // A rider dies with his horse; his replacement by a man on foot comes with the riders' riding.
    if (Mounted)
        if (CavalryMotor* rider = horse.GetComponentInChildren<CavalryMotor>()) rider->Dead = true;
    StopRoutine("IdleTimer");
    SpeedFactor = RotationSpeed = 0.f;

    horse.Tag = "Corpse";
    if (auto* animator = horse.GetComponent<Animator>()) animator->SetEnabled(false);
    if (auto* body = horse.GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3(0.f));
        body->IsKinematic = true;
    }
    Destroy(&horse, CorpseTime);
}

void HorseControl::Describe(TypeInfo<HorseControl>& t) {
    t.Field("Mounted", &HorseControl::Mounted)
        .Field("PlayerIsRiding", &HorseControl::PlayerIsRiding)
        .Field("Health", &HorseControl::Health)
        .Field("BloodSplatterParticles", &HorseControl::BloodSplatterParticles)
        .Field("CorpseTime", &HorseControl::CorpseTime)
        .Field("Speed", &HorseControl::Speed)
        .Field("SpeedFactor", &HorseControl::SpeedFactor)
        .Field("RotationSpeed", &HorseControl::RotationSpeed)
        .Field("RotationSpeedFactor", &HorseControl::RotationSpeedFactor)
        .Field("SlopeFactor", &HorseControl::SlopeFactor)
        .Field("SpeedMultiplier", &HorseControl::SpeedMultiplier)
        .Field("HorseRigidbody", &HorseControl::HorseRigidbody)
        .Field("HorseAnimator", &HorseControl::HorseAnimator)
        .Field("HorseBodyCol", &HorseControl::HorseBodyCol)
        .Field("HorseFeetCol", &HorseControl::HorseFeetCol)
        .Field("HorseAudioSource", &HorseControl::HorseAudioSource);
    t.Method("HorseDeath", &HorseControl::HorseDeath);
    t.Routine("IdleTimer", &HorseControl::IdleTimer);
}

REGISTER_COMPONENT(HorseControl);
