/*
 * Watches from the oil ministry's building for the player, on the interval shared by the ministry
 * buildings. When the shared check runs the callback, the oil panel is first filled and then
 * shown.
 */
#include "government/MinistryOfOilControl.h"

#include "government/MinistryBuilding.h"
#include "government/MinistryOfOilUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"

void MinistryOfOilControl::OnStart() { StartRoutine("MainTimer"); }

Routine MinistryOfOilControl::MainTimer() {
    for (;;) {
        co_await Wait(ministry_building::CheckSeconds);
        CheckPlayerNear();
    }
}

void MinistryOfOilControl::CheckPlayerNear() {
    MinistryOfOilUI* ui = MinistryOfOilUI::Instance;
    // Without a panel there is nothing to open, so this pass ends and the next one looks again.
    if (!ui) return;
    ministry_building::CheckPlayerNear(*this, PlayerNear, ui->MinistryOfOilMainUI, [ui] {
        // Writing before showing avoids a moment with outdated figures.
        ui->UpdateOilMinistryDisplayUI();
        Show(ui->MinistryOfOilMainUI, true);
    });
}

void MinistryOfOilControl::Describe(TypeInfo<MinistryOfOilControl>& t) {
    t.Field("PlayerNear", &MinistryOfOilControl::PlayerNear);
    t.Method("CheckPlayerNear", &MinistryOfOilControl::CheckPlayerNear);
    t.Routine("MainTimer", &MinistryOfOilControl::MainTimer);
}

REGISTER_COMPONENT(MinistryOfOilControl);
