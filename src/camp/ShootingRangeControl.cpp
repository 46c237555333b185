/*
 * Turns the trigger's enter and exit events into one visit, with PlayerNear as its state. Entering
 * shows the panel and marker and starts MainTimer; leaving hides them and stops it. In between,
 * each tick copies the hit count from BootCampManager to the HUD, so nothing is counted here.
 */
#include "camp/ShootingRangeControl.h"

#include "camp/BootCampManager.h"
#include "camp/FiringRange.h"
#include "frame/GameMainUI.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Text.h"

void ShootingRangeControl::OnTriggerEnter(Collider& other) {
    // A second collider tagged Player changes nothing on entering, but the first one to leave ends
    // the visit.
    if (other.GetObject().Tag != "Player" || PlayerNear) return;
    PlayerNear = true;
    PlayerAtShootingRange();
}

void ShootingRangeControl::OnTriggerExit(Collider& other) {
    if (other.GetObject().Tag != "Player" || !PlayerNear) return;
    PlayerNear = false;
    PlayerLeftShootingRange();
}

void ShootingRangeControl::PlayerAtShootingRange() {
    if (GameMainUI* hud = GameMainUI::Instance) FiringRange::ShowPanelAndMarker(hud->ShootingRangeUI, TargetDummyMarker, true);
    // Restarting keeps a single refresh running even if this is called twice.
    RestartRoutine("MainTimer");
}

void ShootingRangeControl::PlayerLeftShootingRange() {
    if (GameMainUI* hud = GameMainUI::Instance) FiringRange::ShowPanelAndMarker(hud->ShootingRangeUI, TargetDummyMarker, false);
    StopRoutine("MainTimer");
}

void ShootingRangeControl::UpdateShootingRangeUI() {
    GameMainUI* hud = GameMainUI::Instance;
    const BootCampManager* camp = BootCampManager::Instance;
    if (!hud || !camp) return;
    FiringRange::WriteTargetsHit(hud->TargetsHit.Get(), camp->ShootingRangeTargetsHit);
}

Routine ShootingRangeControl::MainTimer() {
    for (;;) {
        // The wait comes first, so the old text can stand for a quarter second after entering.
        co_await Wait(0.25f);
        UpdateShootingRangeUI();
    }
}

void ShootingRangeControl::Describe(TypeInfo<ShootingRangeControl>& t) {
    using C = ShootingRangeControl;
    t.Field("PlayerNear", &C::PlayerNear).Field("TargetDummyMarker", &C::TargetDummyMarker);
    t.Method("PlayerAtShootingRange", &C::PlayerAtShootingRange).Method("PlayerLeftShootingRange", &C::PlayerLeftShootingRange).Method("UpdateShootingRangeUI", &C::UpdateShootingRangeUI);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(ShootingRangeControl);
