/*
 * Polls for the player in a routine begun at start and leaves the nearness decision to the helper
 * the ministry buildings share, handing it this component, its own PlayerNear flag, the panel and
 * the steps for opening.
 */
#include "rivals/MinistryOfForeignAffairsControl.h"

#include "government/MinistryBuilding.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "rivals/MinistryOfForeignAffairsUI.h"

void MinistryOfForeignAffairsControl::OnStart() { StartRoutine("MainTimer"); }

Routine MinistryOfForeignAffairsControl::MainTimer() {
    for (;;) {
        co_await Wait(ministry_building::CheckSeconds);
        CheckPlayerNear();
    }
}

void MinistryOfForeignAffairsControl::CheckPlayerNear() {
    MinistryOfForeignAffairsUI* ui = MinistryOfForeignAffairsUI::Instance;
    // With no panel registered the round is skipped, and the next poll tries again.
    if (!ui) return;
    ministry_building::CheckPlayerNear(*this, PlayerNear, ui->MinistryOfForeignAffairsMainUI, [ui] {
        // Written before showing, so the panel never opens on old labels.
        ui->UpdateForeignRelationsUI();
        Show(ui->MinistryOfForeignAffairsMainUI, true);
    });
}

void MinistryOfForeignAffairsControl::Describe(TypeInfo<MinistryOfForeignAffairsControl>& t) {
    t.Field("PlayerNear", &MinistryOfForeignAffairsControl::PlayerNear);
    t.Method("CheckPlayerNear", &MinistryOfForeignAffairsControl::CheckPlayerNear);
    t.Routine("MainTimer", &MinistryOfForeignAffairsControl::MainTimer);
}

REGISTER_COMPONENT(MinistryOfForeignAffairsControl);
