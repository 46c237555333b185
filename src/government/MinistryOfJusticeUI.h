#pragma once
#include "platform/Component.h"

class Text;

// The justice ministry's panel: the law settings with their buttons, the crime level, the police
// and the convicts. Jail time and the speed limit show a press at the next 1 s refresh; the
// toggles and the wages at once.
class MinistryOfJusticeUI : public Component {
public:
    static MinistryOfJusticeUI* Instance;

    ObjectRef MinistryOfJusticeMainUI;
    Ref<Text> JailTimeDisplay, CurfewDisplay, FreePressDisplay, FreeEnterpriseDisplay, FirearmsDisplay, SpeedLimitDisplay,
        IdentityCardsDisplay, PoliceWageDisplay, SecretPoliceWageDisplay, CrimeRateDisplay, PoliceOfficersDisplay,
        ConvictsDisplay;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();                       // every second
    void UpdateMinistryOfJusticeDisplay();
    void BackButton();

    void JailTimeUp();
    void JailTimeDown();
    void CurfewUp();
    void CurfewDown();
    void FreePress();
    void FreeEnterprise();
    void Firearms();
    void IdentityCard();
    void SpeedLimitUp();
    void SpeedLimitDown();
    void PoliceWagesUp();
    void PoliceWagesDown();
    void SecretPoliceWagesUp();
    void SecretPoliceWagesDown();

    static void Describe(TypeInfo<MinistryOfJusticeUI>& t);
};
