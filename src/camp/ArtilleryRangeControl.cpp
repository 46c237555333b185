/*
 * Reacts to the player crossing the range's trigger by switching the HUD panel and target marker
 * and by starting or stopping a polling routine. Enter leads to PlayerAtArtilleryRange and exit to
 * PlayerLeftArtilleryRange, with PlayerNear remembering which came last. While the routine runs,
 * it copies the hit count from BootCampManager to the HUD.
 */
#include "camp/ArtilleryRangeControl.h"

#include "camp/BootCampManager.h"
#include "camp/FiringRange.h"
#include "frame/GameMainUI.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Text.h"

void ArtilleryRangeControl::OnTriggerEnter(Collider& other) {
    // With PlayerNear already set, another enter event does nothing, so the running timer is not
    // restarted.
    if (other.GetObject().Tag != "Player" || PlayerNear) return;
    PlayerNear = true;
    PlayerAtArtilleryRange();
}

void ArtilleryRangeControl::OnTriggerExit(Collider& other) {
    if (other.GetObject().Tag != "Player" || !PlayerNear) return;
    PlayerNear = false;
    PlayerLeftArtilleryRange();
}

void ArtilleryRangeControl::PlayerAtArtilleryRange() {
    if (GameMainUI* hud = GameMainUI::Instance) FiringRange::ShowPanelAndMarker(hud->ArtilleryRangeUI, TargetDummyMarker, true);
    RestartRoutine("MainTimer");
}

void ArtilleryRangeControl::PlayerLeftArtilleryRange() {
    if (GameMainUI* hud = GameMainUI::Instance) FiringRange::ShowPanelAndMarker(hud->ArtilleryRangeUI, TargetDummyMarker, false);
    StopRoutine("MainTimer");
}

void ArtilleryRangeControl::UpdateArtilleryRangeUI() {
    GameMainUI* hud = GameMainUI::Instance;
    const BootCampManager* camp = BootCampManager::Instance;
    // Without a HUD or a manager this refresh is skipped, but MainTimer keeps looping and tries
    // again.
    if (!hud || !camp) return;
    FiringRange::WriteTargetsHit(hud->ArtilleryTargetsHit.Get(), camp->ArtilleryRangeTargetsHit);
}

Routine ArtilleryRangeControl::MainTimer() {
    for (;;) {
        co_await Wait(0.25f);
        UpdateArtilleryRangeUI();
    }
}

void ArtilleryRangeControl::Describe(TypeInfo<ArtilleryRangeControl>& t) {
    using C = ArtilleryRangeControl;
    t.Field("PlayerNear", &C::PlayerNear).Field("TargetDummyMarker", &C::TargetDummyMarker);
    t.Method("PlayerAtArtilleryRange", &C::PlayerAtArtilleryRange).Method("PlayerLeftArtilleryRange", &C::PlayerLeftArtilleryRange).Method("UpdateArtilleryRangeUI", &C::UpdateArtilleryRangeUI);
    // The name has to match the text given to RestartRoutine and StopRoutine.
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(ArtilleryRangeControl);
