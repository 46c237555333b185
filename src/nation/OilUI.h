#pragma once
#include "platform/Component.h"

class OilDrillingRig;
class OilField;
class OilInfrastructure;
class OilWell;
class Text;
class WaterField;

// The panels of the oil and water facility the player stands at: the small panel with its name and
// connection, a detail screen by its kind (rig, pump jack, any other) refreshed every second while
// open, and the find panels at a rig that struck a field, whose buttons build, drill on or cap.
class OilUI : public Component {
public:
    static OilUI* Instance;

    ObjectRef OilPanelUI;
    Ref<Text> OilInfrastructureNameDisplay;
    ObjectRef ConnectedTextDisplay, UnconnectedTextDisplay;
    ObjectRef InfrastructureCommonUI, DrillingRigUI, WellJackPumpUI;
    ObjectRef ActiveUI;                        // the detail screen opened last
    Ref<Text> RigTypeName, Depth, RockType, Power;
    Ref<Text> Production, ProductionTotal, EstReserves, DepthOfOilField, WellPressure;
    ObjectRef OilFieldHitOptionsUI, WaterFieldHitOptionsUI;
    Ref<Text> SizeEst, FieldDepth, Pressure;
    Ref<Text> SizeEstWater, FieldDepthWater, PressureWater;

    void OnCreate() override;
    void OnDestroy() override;

    void UpdateOilPanel();
    void UpdateOilFieldDetectedUI(OilField& field);
    void UpdateWaterFieldDetectedUI(WaterField& field);

    void OilPanelButtonClick();
    void CloseButtonClick();
    void OilRigOperate();
    void BuildWellPumpJack();
    void DrillDeeper();
    void CapWell();
    void BuildWaterWellPumpJack();
    void DrillDeeperWater();
    void CapWaterWell();

    Routine UpdateUITimer();

    static void Describe(TypeInfo<OilUI>& t);

private:
    // The active facility's link, and its rig or well when it is one.
    OilInfrastructure* ActiveLink() const;
    void UpdateRigScreen(const OilDrillingRig& rig);
    void UpdatePumpJackScreen(const OilWell& well);
};
