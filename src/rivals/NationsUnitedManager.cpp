#include "rivals/NationsUnitedManager.h"

#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/World.h"

NationsUnitedManager* NationsUnitedManager::Instance = nullptr;

void NationsUnitedManager::OnCreate() { Instance = this; }

void NationsUnitedManager::OnStart() { StartRoutine("MainTimer"); }

void NationsUnitedManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NationsUnitedManager::DeployPeaceKeepersToProtectCivilians(float x, float y, float z) {
    if (TimeSinceLastDeployment <= 300.f) return;
    DeployPositionCivProtect = {x, y, z};
    Invoke("ImplementProtectCivilians", 30.f);
}

void NationsUnitedManager::ImplementProtectCivilians() {
    if (SoldierMGNationsUnitedT1) {
        for (int i = 0; i < 9; ++i) {
            const float x = Random::Range(-16.f, 16.f);
            const float z = Random::Range(-16.f, 16.f);
            SoldierNU = ::Instantiate(SoldierMGNationsUnitedT1, DeployPositionCivProtect + Vector3(x, 0.f, z),
                                      Quaternion(1.f, 0.f, 0.f, 0.f));
        }
    }
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("NU PeaceKeepers Deployed!");
    // ... the intel report of the deployment comes with the intel feed.
    TimeSinceLastDeployment = 0.f;
}

Routine NationsUnitedManager::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        TimeSinceLastDeployment += 10.f;
    }
}

void NationsUnitedManager::Describe(TypeInfo<NationsUnitedManager>& t) {
    t.Field("SoldierMGNationsUnitedT1", &NationsUnitedManager::SoldierMGNationsUnitedT1)
        .Field("DeployPositionCivProtect", &NationsUnitedManager::DeployPositionCivProtect)
        .Field("TimeSinceLastDeployment", &NationsUnitedManager::TimeSinceLastDeployment)
        .Field("SoldierNU", &NationsUnitedManager::SoldierNU);
    t.Method("ImplementProtectCivilians", &NationsUnitedManager::ImplementProtectCivilians);
    t.Routine("MainTimer", &NationsUnitedManager::MainTimer);
}

REGISTER_COMPONENT(NationsUnitedManager);
