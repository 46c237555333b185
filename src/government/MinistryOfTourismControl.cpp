/*
 * Checks at a fixed interval whether the player is near the tourism ministry's building and lets
 * the shared ministry_building helper act on that ministry's panel.
 */
#include "government/MinistryOfTourismControl.h"

#include "government/MinistryBuilding.h"
#include "government/MinistryOfTourismUI.h"
#include "platform/Describe.h"

void MinistryOfTourismControl::OnStart() { StartRoutine("MainTimer"); }

Routine MinistryOfTourismControl::MainTimer() {
    for (;;) {
        co_await Wait(ministry_building::CheckSeconds);
        CheckPlayerNear();
    }
}

void MinistryOfTourismControl::CheckPlayerNear() {
    const MinistryOfTourismUI* ui = MinistryOfTourismUI::Instance;
    // Without a panel the check is skipped and PlayerNear keeps its value until the next round.
    if (!ui) return;
    ministry_building::CheckPlayerNear(*this, PlayerNear, ui->MinistryOfTourismMainUI);
}

void MinistryOfTourismControl::Describe(TypeInfo<MinistryOfTourismControl>& t) {
    t.Field("PlayerNear", &MinistryOfTourismControl::PlayerNear);
    t.Method("CheckPlayerNear", &MinistryOfTourismControl::CheckPlayerNear);
    t.Routine("MainTimer", &MinistryOfTourismControl::MainTimer);
}

REGISTER_COMPONENT(MinistryOfTourismControl);
