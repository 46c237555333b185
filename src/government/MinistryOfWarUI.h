#pragma once
#include <array>

#include "platform/Component.h"

class Text;

// The war ministry's panel: the draft and militia levels, the weapon order being put together with
// the money, the drafted soldiers and reservists; the deployment view of the forces per region,
// where the player moves one soldier at a time into a region; and the military advisor's view.
// Leaving the main panel sends the order.
class MinistryOfWarUI : public Component {
public:
    static MinistryOfWarUI* Instance;

    ObjectRef MinistryOfWarMainUI, MinistryOfWarDeploymentUI, MilitaryAdvisorUI;
    Ref<Text> Dinars, ArmyDraftDisplay, NationalMilitiaDisplay, SoldiersDisplay, ReservistsDisplay;
    Ref<Text> LightVehicles, Tanks, Artillery, Aircrafts, Mercenaries;   // the order's counts
    // Per region, what the regime counts there.
    Ref<Text> SoldiersReg0, LightVehiclesReg0, TanksReg0, ArtilleryReg0, AircraftsReg0, MercenariesReg0;
    Ref<Text> SoldiersReg1, LightVehiclesReg1, TanksReg1, ArtilleryReg1, AircraftsReg1, MercenariesReg1;
    Ref<Text> SoldiersReg2, LightVehiclesReg2, TanksReg2, ArtilleryReg2, AircraftsReg2, MercenariesReg2;

    void OnCreate() override;
    void OnDestroy() override;

    void MinistryOfWarUpdateUI();
    void DinarsDisplayUpdate();
    void ArmyDraftUpdate();
    void NationalMilitiaUpdate();
    void SoldiersDraftedDispplayUpdate();
    // Each refreshes its count and then the money.
    void LightVehiclesUpDate();
    void TanksUpdate();
    void ArtilleryUpdate();
    void AircraftsUpdate();
    void MercenariesUpdate();
    void DeploymentUpdateUI();

    // The levels keep to 0..10; the reservists wait for the next full refresh.
    void ArmyDraftUp();
    void ArmyDraftDown();
    void NationalMilitiaUp();
    void NationalMilitiaDown();
    // Nothing changes on screen when the treasury cannot pay.
    void LightVehiclesUp();
    void TanksUp();
    void ArtilleryUp();
    void AircraftsUp();
    void MercenariesUp();
    void LightVehiclesDown();
    void TanksDown();
    void ArtilleryDown();
    void AircraftsDown();
    void MercenariesDown();
    void DeploymentButton();
    void MilitaryAdvisorButton();
    // From the main panel it sends the order; from any view it closes deployment and advisor.
    void BackButton();
    // One soldier into the region, from the region the rule picks, onto one of its barracks.
    void SoldiersUpReg0();
    void SoldiersUpReg1();
    void SoldiersUpReg2();
    // What lowering a region's soldiers should do is not settled: the button does nothing.
    void SoldiersDownReg0();

    static void Describe(TypeInfo<MinistryOfWarUI>& t);

private:
    void ReservistsUpdate();
    void SoldierInto(int target);
    std::array<const Ref<Text>*, 6> RegionLine(int region) const;
};
