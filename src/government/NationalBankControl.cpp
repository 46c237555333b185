/*
 * Polls for the player at the bank building and opens or closes the bank panel through the check
 * shared with the ministries.
 */
#include "government/NationalBankControl.h"

#include "government/MinistryBuilding.h"
#include "government/NationalBankUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"

void NationalBankControl::OnStart() { StartRoutine("MainTimer"); }

Routine NationalBankControl::MainTimer() {
    for (;;) {
        co_await Wait(ministry_building::CheckSeconds);
        CheckPlayerNear();
    }
}

void NationalBankControl::CheckPlayerNear() {
    NationalBankUI* ui = NationalBankUI::Instance;
    // Without the panel's UI the pass is skipped, and PlayerNear stays unchanged until a later
    // one.
    if (!ui) return;
    // The figures are refreshed before the panel is shown, so it never opens with old ones.
    ministry_building::CheckPlayerNear(*this, PlayerNear, ui->NationalBankMainUI, [ui] {
        ui->UpdateNationalBankDisplay();
        Show(ui->NationalBankMainUI, true);
    });
}

void NationalBankControl::Describe(TypeInfo<NationalBankControl>& t) {
    t.Field("PlayerNear", &NationalBankControl::PlayerNear);
    t.Method("CheckPlayerNear", &NationalBankControl::CheckPlayerNear);
    t.Routine("MainTimer", &NationalBankControl::MainTimer);
}

REGISTER_COMPONENT(NationalBankControl);
