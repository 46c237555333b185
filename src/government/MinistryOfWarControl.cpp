/*
 * Polls for the player near the war ministry's building and passes the shared ministry_building
 * helper the war panel and the steps that open it.
 */
#include "government/MinistryOfWarControl.h"

#include "government/MinistryBuilding.h"
#include "government/MinistryOfWarUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"

void MinistryOfWarControl::OnStart() { StartRoutine("MainTimer"); }

Routine MinistryOfWarControl::MainTimer() {
    for (;;) {
        co_await Wait(ministry_building::CheckSeconds);
        CheckPlayerNear();
    }
}

void MinistryOfWarControl::CheckPlayerNear() {
    MinistryOfWarUI* ui = MinistryOfWarUI::Instance;
    // Without a war panel nothing is checked, and PlayerNear stays as it was until the next round.
    if (!ui) return;
    ministry_building::CheckPlayerNear(*this, PlayerNear, ui->MinistryOfWarMainUI, [ui] {
        // Opening needs its own steps here because the panel is refreshed as well as shown.
        Show(ui->MinistryOfWarMainUI, true);
        ui->MinistryOfWarUpdateUI();
    });
}

void MinistryOfWarControl::Describe(TypeInfo<MinistryOfWarControl>& t) {
    t.Field("PlayerNear", &MinistryOfWarControl::PlayerNear);
    t.Method("CheckPlayerNear", &MinistryOfWarControl::CheckPlayerNear);
    t.Routine("MainTimer", &MinistryOfWarControl::MainTimer);
}

REGISTER_COMPONENT(MinistryOfWarControl);
