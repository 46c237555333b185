/*
 * Watches from the science ministry's building for the player and passes its panel to the shared
 * ministry-building check. No fill callback is needed, since MinistryOfScienceUI has no text of
 * its own to write.
 */
#include "government/MinistryOfScienceControl.h"

#include "government/MinistryBuilding.h"
#include "government/MinistryOfScienceUI.h"
#include "platform/Describe.h"

void MinistryOfScienceControl::OnStart() { StartRoutine("MainTimer"); }

Routine MinistryOfScienceControl::MainTimer() {
    for (;;) {
        // The wait precedes the check, so nothing is tested at the moment of start.
        co_await Wait(ministry_building::CheckSeconds);
        CheckPlayerNear();
    }
}

void MinistryOfScienceControl::CheckPlayerNear() {
    const MinistryOfScienceUI* ui = MinistryOfScienceUI::Instance;
    // The panel is looked up on every pass, so it may be created after this building.
    if (!ui) return;
    ministry_building::CheckPlayerNear(*this, PlayerNear, ui->MinistryOfScienceMainUI);
}

void MinistryOfScienceControl::Describe(TypeInfo<MinistryOfScienceControl>& t) {
    t.Field("PlayerNear", &MinistryOfScienceControl::PlayerNear);
    t.Method("CheckPlayerNear", &MinistryOfScienceControl::CheckPlayerNear);
    t.Routine("MainTimer", &MinistryOfScienceControl::MainTimer);
}

REGISTER_COMPONENT(MinistryOfScienceControl);
