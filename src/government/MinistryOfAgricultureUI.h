#pragma once
#include "platform/Component.h"

class Text;

// The agriculture ministry's panel: the wheat export switch, the farms with and without water as
// freshly counted, and the farming economy's production figures. The ministry menu starts its
// 1 s refresh and its Back button stops it.
class MinistryOfAgricultureUI : public Component {
public:
    static MinistryOfAgricultureUI* Instance;

    ObjectRef MinistryOfAgricultureMainUI;
    Ref<Text> ExportWheatDisplay, IrrigatedFarmsDisplay, FarmsDWithoutWaterDisplay, CurrentProductionDisplay,
        ExportedTotalDisplay, ProducedTotalDisplay, OrchardsDisplay, OlivesDisplay, DatesDisplay, BananasDisplay,
        ChickpeasDisplay, MintDisplay;

    void OnCreate() override;
    void OnDestroy() override;

    // Recounts the farms, then writes every line.
    void UpdateMinistryOfAgricultureDisplay();
    void ExportWheatButton();
    void BackButton();

    Routine MainTimer();                       // every 1 s while shown

    static void Describe(TypeInfo<MinistryOfAgricultureUI>& t);
};
