#pragma once
#include "platform/Component.h"

// Whether the nation has power. Generation runs on oil or, failing that, money: every 3 s a check
// that finds oil flowing, oil in store or Dinars above 0 keeps the power on; a check that finds none
// of them books a failure 12 minutes later, which any later good check calls off.
class ElectricityManager : public Component {
public:
    static ElectricityManager* Instance;

    bool PowerOutage = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void CheckOilForPowerGeneration();
    void OilShortageDelayed();

    Routine MainTimer();

    static void Describe(TypeInfo<ElectricityManager>& t);
};
