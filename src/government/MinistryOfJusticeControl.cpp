/*
 * Watches from the justice ministry's building for the player and leaves the panel of
 * MinistryOfJusticeUI to the shared ministry-building check. No callback is passed to fill the
 * panel, because that panel's own routine runs from its OnStart and rewrites the text within about
 * a second of being shown.
 */
#include "government/MinistryOfJusticeControl.h"

#include "government/MinistryBuilding.h"
#include "government/MinistryOfJusticeUI.h"
#include "platform/Describe.h"

void MinistryOfJusticeControl::OnStart() { StartRoutine("MainTimer"); }

Routine MinistryOfJusticeControl::MainTimer() {
    for (;;) {
        // Waiting comes first, so the first check falls one full interval after the start.
        co_await Wait(ministry_building::CheckSeconds);
        CheckPlayerNear();
    }
}

void MinistryOfJusticeControl::CheckPlayerNear() {
    const MinistryOfJusticeUI* ui = MinistryOfJusticeUI::Instance;
    if (!ui) return;
    ministry_building::CheckPlayerNear(*this, PlayerNear, ui->MinistryOfJusticeMainUI);
}

void MinistryOfJusticeControl::Describe(TypeInfo<MinistryOfJusticeControl>& t) {
    t.Field("PlayerNear", &MinistryOfJusticeControl::PlayerNear);
    t.Method("CheckPlayerNear", &MinistryOfJusticeControl::CheckPlayerNear);
    t.Routine("MainTimer", &MinistryOfJusticeControl::MainTimer);
}

REGISTER_COMPONENT(MinistryOfJusticeControl);
