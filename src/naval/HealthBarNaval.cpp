#include "naval/HealthBarNaval.h"

#include "frame/Billboard.h"
#include "frame/GameManager.h"
#include "naval/IroncladControl.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/TextMesh.h"

namespace {

// A ship of the other side than the player's: side 1 is Faction 1, any other counts as side 2.
bool EnemyOfThePlayer(const IroncladControl& ship) {
    const bool playerOnSide2 = !GameManager::Instance || GameManager::Instance->UnionFaction;
    return playerOnSide2 ? ship.Faction == 1 : ship.Faction != 1;
}

} // namespace

// Switching the ship off ends the timer; back on, it runs again. The first start is OnStart's.
void HealthBarNaval::OnEnable() {
    if (Started()) RestartRoutine("MainTimer");
}

void HealthBarNaval::OnStart() {
    const IroncladControl* ship = RefIroncladControl.Get();
    if (ship && EnemyOfThePlayer(*ship)) {
        if (ship->DisplayText) ship->DisplayText->GetObject().SetActive(false);
        GetObject().SetActive(false);
        return;
    }
    UpdateHealthbar();
    StartRoutine("MainTimer");
}

void HealthBarNaval::UpdateHealthbar() {
    const IroncladControl* ship = RefIroncladControl.Get();
    const Camera* viewer = ViewingCamera();
    if (!ship || !viewer) return;
    const float d = FaceAwayFromCamera(GetTransform(), *viewer, true);
    GetTransform().SetLocalScale({d * 0.07f * ship->HP, d * 0.35f, 1.f});
}

Routine HealthBarNaval::MainTimer() {
    for (;;) {
        co_await Wait(0.5f);
        UpdateHealthbar();
    }
}

void HealthBarNaval::Describe(TypeInfo<HealthBarNaval>& t) {
    t.Field("RefIroncladControl", &HealthBarNaval::RefIroncladControl);
    t.Method("UpdateHealthbar", &HealthBarNaval::UpdateHealthbar);
    t.Routine("MainTimer", &HealthBarNaval::MainTimer);
}

REGISTER_COMPONENT(HealthBarNaval);
