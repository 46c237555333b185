#pragma once
#include "platform/Component.h"

// The officers' quarter's panel, which the quarter shows while the player stands at its door: its
// transfer button opens the transfer panel of the player's side. The transfer panel hides this one
// after moving the player.
class OfficersQuarterUI : public Component {
public:
    static OfficersQuarterUI* Instance;

    ObjectRef OfficersQuarterMainUI;

    void OnCreate() override;
    void OnDestroy() override;

    void TransferButtonClick();
    void UpdateUI();

    static void Describe(TypeInfo<OfficersQuarterUI>& t);
};
