#pragma once
#include <string>

#include "platform/Component.h"

class Text;

// The plot panel: the active plot's readout and its building type, the active building's readout,
// and demolishing a building or a tent camp. Its buttons are wired in the scene data.
class PlotUI : public Component {
public:
    static PlotUI* Instance;

    ObjectRef PlotMainUI, BuildingUI;
    Ref<Text> PlotWaterDisplay, PlotElectricityDisplay, PlotSecurityDisplay, PlotResidentsDisplay;
    Ref<Text> HouseWaterDisplay, HouseElectricityDisplay, HouseSecurityDisplay, HouseResidentsDisplay;
    Ref<Text> BuildingTypeDisplay;

    void OnCreate() override;
    void OnDestroy() override;

    void OpenPlotUI();
    void ClosePlotUI();
    void OpenHouseUI();
    void CloseHouseUI();
    void BuildingTypeUpClick();
    void BuildingTypeDownClick();
    void DestroyBuildingClick();
    void DestroyTentsClick();
    void UpdatePlotUI();
    void UpdateHouseUI();
    void SetPlotType(int plottype);            // 0, 1, 4, 5 or 10; others are ignored

    static void Describe(TypeInfo<PlotUI>& t);
};
