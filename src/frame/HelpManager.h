#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"

// The nation layer's tips: one counter per tip (how many steps of it have been due in this scene,
// 0 at the start), so each shows once; the player's clicks that make two early tips needless; and
// the timed tips on time, money and loyalty, shown on the help line. A counter advances even with
// help switched off, so a skipped tip is not shown later.
class HelpManager : public Component {
public:
    static HelpManager* Instance;

    int TopLeftButtonsTip = 0, TabCiviliansTip = 0;
    int FindNewOilfieldsTip = 0, IncreaseTaxesTip = 0, LoyaltyGainTip = 0;
    int OilRigExplorationTip = 0, OilRigProductionTip = 0, OilManifoldTip = 0, OIlPumpingStationTip = 0;
    int OilTruckTerminalTip = 0, IrrigationTip = 0, WaterManifoldTip = 0, WaterPumpingStationTip = 0;
    int PeopleStarvingTip = 0;                 // raised by the nation's starving help line
    int PrintMoneyTip = 0;
    int MinistryButtonsClicked = 0;
    int TopLeftIconsClicked = 0;
    int CiviliansClicked = 0;                  // taps on people near the player

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void HelpLogic();                          // one pass of the timed tips
    Routine MainTimer();

    static void Describe(TypeInfo<HelpManager>& t);
};
