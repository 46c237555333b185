#include "vehicles/HorseControl.h"

#include "frame/GameMainUI.h"
#include "platform/Animator.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "vehicles/HorseManager.h"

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

    horse.Tag = "Corpse";
    if (auto* animator = horse.GetComponent<Animator>()) animator->SetEnabled(false);
    if (auto* body = horse.GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3(0.f));
        body->IsKinematic = true;
    }
    // ... a mounted rider's death and his replacement by a soldier on foot come with the soldier.
    Destroy(&horse, CorpseTime);
}

void HorseControl::Describe(TypeInfo<HorseControl>& t) {
    t.Field("Mounted", &HorseControl::Mounted)
        .Field("PlayerIsRiding", &HorseControl::PlayerIsRiding)
        .Field("Health", &HorseControl::Health)
        .Field("BloodSplatterParticles", &HorseControl::BloodSplatterParticles)
        .Field("CorpseTime", &HorseControl::CorpseTime);
    t.Method("HorseDeath", &HorseControl::HorseDeath);
}

REGISTER_COMPONENT(HorseControl);
