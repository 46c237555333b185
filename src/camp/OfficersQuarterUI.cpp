#include "camp/OfficersQuarterUI.h"

#include "frame/GameManager.h"
#include "frame/TransferMenuUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"

OfficersQuarterUI* OfficersQuarterUI::Instance = nullptr;

void OfficersQuarterUI::OnCreate() { Instance = this; }

void OfficersQuarterUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Only his own side's panel opens; this panel stays open behind it.
void OfficersQuarterUI::TransferButtonClick() {
    const TransferMenuUI* transfer = TransferMenuUI::Instance;
    const GameManager* gm = GameManager::Instance;
    if (!transfer || !gm) return;
    Show(transfer->TransferMenuSovietMainUI, gm->UnionFaction);
    Show(transfer->TransferMenuFinnishMainUI, !gm->UnionFaction);
}

// The panel holds only its transfer button: there is nothing to refresh.
void OfficersQuarterUI::UpdateUI() {}

void OfficersQuarterUI::Describe(TypeInfo<OfficersQuarterUI>& t) {
    t.Field("OfficersQuarterMainUI", &OfficersQuarterUI::OfficersQuarterMainUI);
    t.Method("TransferButtonClick", &OfficersQuarterUI::TransferButtonClick)
        .Method("UpdateUI", &OfficersQuarterUI::UpdateUI);
}

REGISTER_COMPONENT(OfficersQuarterUI);
