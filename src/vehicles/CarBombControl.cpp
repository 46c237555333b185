/*
 * Counts a hidden fuse down on a vehicle while a second timer looks for the player. OnStart sets
 * both going; a close player raises BombDefused, which is never lowered here, and the fuse reads
 * that flag when it ends to choose between quiet removal and a blast. After a blast BombExploded
 * keeps later checks from defusing anything, though the timer runs on.
 */
#include "vehicles/CarBombControl.h"

#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankMotor.h"
#include "vehicles/TankUI.h"

namespace {
constexpr float DefuseRangeSqr = 36.f;         // 6 m
constexpr float BlastDamage = 100.f;

void Tell(const char* text) {
    if (QuickTextUI* quick = QuickTextUI::Instance) quick->SetColorText(text);
}
} // namespace

void CarBombControl::OnStart() {
    Invoke("CarBombExplode", static_cast<float>(Random::RangeInclusive(30, 90)));
    StartRoutine("MainTimer");
}

Routine CarBombControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerNear();
    }
}

// Squared distances spare a root: 5 m gives 25, below 36, and defuses; exactly 6 m gives 36 and
// does not.
void CarBombControl::CheckPlayerNear() {
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    PlayerNear = glm::dot(d, d) < DefuseRangeSqr && !BombExploded;
    if (!PlayerNear) return;
    BombDefused = true;
    Tell("Bomb Defused");
}

void CarBombControl::CarBombExplode() {
    TankControl* tank = GetComponent<TankControl>();
    if (BombDefused) {
        // He may have taken the wheel of the defused car: set him down before it goes.
        const TankManager* tanks = TankManager::Instance;
        // ExitTankClick takes no vehicle, so it is called only if the player's active one is this
        // very object.
        const bool hisCar = tanks && tanks->ActiveTank.Get() == &GetObject();
        if (hisCar && tank && tank->DrivenByPlayer() && TankUI::Instance) TankUI::Instance->ExitTankClick();
        Destroy(&GetObject());
        return;
    }
    BombExploded = true;
    Show(CarBombExplosion, true);
    Tell("Car bomb Exploded!");
    if (MeshRenderer* body = VQ_CargoPro_Main_MeshRend.Get()) body->Material = BlackMaterial;
    if (!tank) return;
    // HpUpdate comes after the loss so that it works on the new value; 250 HP would leave 150.
    tank->HP -= BlastDamage;
    tank->HpUpdate();
}

void CarBombControl::Describe(TypeInfo<CarBombControl>& t) {
    t.Field("CarBombExplosion", &CarBombControl::CarBombExplosion)
        .Field("BlackMaterial", &CarBombControl::BlackMaterial)
        .Field("VQ_CargoPro_Main_MeshRend", &CarBombControl::VQ_CargoPro_Main_MeshRend)
        .Field("PlayerNear", &CarBombControl::PlayerNear)
        .Field("BombDefused", &CarBombControl::BombDefused)
        .Field("BombExploded", &CarBombControl::BombExploded);
    t.Routine("MainTimer", &CarBombControl::MainTimer)
        .Method("CheckPlayerNear", &CarBombControl::CheckPlayerNear)
        .Method("CarBombExplode", &CarBombControl::CarBombExplode);
}

REGISTER_COMPONENT(CarBombControl);
