#pragma once
#include "platform/Component.h"

// The help tips' counters: how often each tip has been due in this game (0 at the start). The
// counters decide whether a tip is due; showing it is HelpUI's.
class HelpManager : public Component {
public:
    static HelpManager* Instance;

    int OilRigExplorationTip = 0, OilRigProductionTip = 0, OilManifoldTip = 0, OIlPumpingStationTip = 0;
    int OilTruckTerminalTip = 0, IrrigationTip = 0, WaterManifoldTip = 0, WaterPumpingStationTip = 0;
    int PeopleStarvingTip = 0;                 // raised by the nation's starving help line
    int PrintMoneyTip = 0;
    int MinistryButtonsClicked = 0;
    int TopLeftIconsClicked = 0;
    int CiviliansClicked = 0;                  // taps on people near the player

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<HelpManager>& t);
};
