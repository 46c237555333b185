/*
 * Watches from the agriculture ministry's building for the player, using a routine that OnStart
 * launches and that repeats for the life of the component. Each pass hands the panel of
 * MinistryOfAgricultureUI to the shared ministry-building check, along with a callback that fills
 * the panel and then shows it.
 */
#include "government/MinistryOfAgricultureControl.h"

#include "government/MinistryBuilding.h"
#include "government/MinistryOfAgricultureUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"

void MinistryOfAgricultureControl::OnStart() { StartRoutine("MainTimer"); }

Routine MinistryOfAgricultureControl::MainTimer() {
    for (;;) {
        co_await Wait(ministry_building::CheckSeconds);
        CheckPlayerNear();
    }
}

void MinistryOfAgricultureControl::CheckPlayerNear() {
    MinistryOfAgricultureUI* ui = MinistryOfAgricultureUI::Instance;
    if (!ui) return;
    // The callback writes the figures before showing the panel, so the player does not see old
    // text first.
    ministry_building::CheckPlayerNear(*this, PlayerNear, ui->MinistryOfAgricultureMainUI, [ui] {
        ui->UpdateMinistryOfAgricultureDisplay();
        Show(ui->MinistryOfAgricultureMainUI, true);
    });
}

void MinistryOfAgricultureControl::Describe(TypeInfo<MinistryOfAgricultureControl>& t) {
    t.Field("PlayerNear", &MinistryOfAgricultureControl::PlayerNear);
    t.Method("CheckPlayerNear", &MinistryOfAgricultureControl::CheckPlayerNear);
    t.Routine("MainTimer", &MinistryOfAgricultureControl::MainTimer);
}

REGISTER_COMPONENT(MinistryOfAgricultureControl);
