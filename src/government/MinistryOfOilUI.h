#pragma once
#include "platform/Component.h"

class Text;

// The oil ministry's panel: the world oil price and what the nation's oil network reports (the
// year's and the lifetime's production, the store, the pipeline laid, the facilities, the
// reserves), refreshed every second while it is shown.
class MinistryOfOilUI : public Component {
public:
    static MinistryOfOilUI* Instance;

    ObjectRef MinistryOfOilMainUI;
    Ref<Text> GlobalOilPriceUSD, OilProdYear, OilProdLifetime, OilStored, PipelineLength, Infrastructure,
        ReservesEstimated;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void UpdateOilMinistryDisplayUI();
    void BackButton();

    Routine MainTimer();                       // every 1 s

    static void Describe(TypeInfo<MinistryOfOilUI>& t);
};
