/*
 * Watches from the state ministry's building for the player, in a routine that repeats for as long
 * as the component runs. Each pass finds MinistryOfStateUI through its Instance and leaves its
 * panel to the shared ministry-building check.
 */
#include "government/MinistryOfStateControl.h"

#include "government/MinistryBuilding.h"
#include "government/MinistryOfStateUI.h"
#include "platform/Describe.h"

void MinistryOfStateControl::OnStart() { StartRoutine("MainTimer"); }

Routine MinistryOfStateControl::MainTimer() {
    for (;;) {
        co_await Wait(ministry_building::CheckSeconds);
        CheckPlayerNear();
    }
}

void MinistryOfStateControl::CheckPlayerNear() {
    const MinistryOfStateUI* ui = MinistryOfStateUI::Instance;
    // A pass without a panel does nothing, and the loop carries on.
    if (!ui) return;
    ministry_building::CheckPlayerNear(*this, PlayerNear, ui->MinistryOfStateMainUI);
}

void MinistryOfStateControl::Describe(TypeInfo<MinistryOfStateControl>& t) {
    t.Field("PlayerNear", &MinistryOfStateControl::PlayerNear);
    t.Method("CheckPlayerNear", &MinistryOfStateControl::CheckPlayerNear);
    t.Routine("MainTimer", &MinistryOfStateControl::MainTimer);
}

REGISTER_COMPONENT(MinistryOfStateControl);
