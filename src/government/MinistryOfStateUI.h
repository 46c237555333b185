/*
 * Declares the component behind the policy panel and the population panel. It holds references to
 * the panels and their labels but no policy value: the handlers work directly on
 * MinistryOfStateManager's fields, named by pointers to members, and then rewrite the labels.
 */
#pragma once
#include "platform/Component.h"

// A declaration is enough here, since a pointer to member may name an incomplete class; the full
// definition is needed only where the pointer is applied.
class MinistryOfStateManager;
class Text;

// The state ministry's panel: a stepper per policy level, each clamped back into 0..10 before the
// panel is written again, a toggle per yes/no policy, and the population panel that the HUD's
// population icon opens. Both panels refresh themselves every second while shown.
class MinistryOfStateUI : public Component {
public:
    static MinistryOfStateUI* Instance;

    // The two panel roots, which are shown, hidden and tested for visibility as a whole.
    ObjectRef MinistryOfStateMainUI;
    ObjectRef PopulationMainUI;
    // Written by UpdateMinistryOfStateUI; an unassigned label is skipped.
    Ref<Text> PublicAssemblyPolicyDisplay, SatTVPolicyDisplay, WelfareCheckPolicyDisplay, DressCodePolicyDisplay,
        MultinationalsPolicyDisplay, PrivateVehiclesPolicyDisplay, ImmigrationPolicyDisplay, FoodSubsidyDisplay,
        HousingSubsidyDisplay, ElectricitySubsidyDisplay, FuelSubsidyDisplay, CarsSubsidyDisplay, WaterSubsidyDisplay,
        EducationSubsidyDisplay;
    // Written by UpdatePopulationUI, under the same rule for unassigned labels.
    Ref<Text> PopTotDisplay, PopulationRegion0, PopulationRegion1, PopulationRegion2, WorkingAgePop, GrowthRateDisplay,
        Unemployed, Military, Police, OilWorkers, ConstructionWorkers, GovernmentWorkers, PrivateEnterpriseWorkers;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();                       // every second
    void UpdateMinistryOfStateUI();
    void UpdatePopulationUI();
    void PopulationButton();
    void BackButton();

    // Three handlers for each level: up, down, and the clamp with redraw that both end in.
    void FoodButtonUp();
    void FoodButtonDown();
    void FoodButtonUpDate();
    void HousingButtonUp();
    void HousingButtonDown();
    void HousingButtonUpDate();
    void ElectricityButtonUp();
    void ElectricityButtonDown();
    void ElectricityButtonUpDate();
    void FuelButtonUp();
    void FuelButtonDown();
    void FuelButtonUpDate();
    void CarsButtonUp();
    void CarsButtonDown();
    void CarsButtonUpDate();
    void WaterButtonUp();
    void WaterButtonDown();
    void WaterButtonUpDate();
    void EducationButtonUp();
    void EducationButtonDown();
    void EducationButtonUpDate();
    void PublicAssemblyButtonUp();
    void PublicAssemblyButtonDown();
    void PublicAssemblyButtonUpdate();
    void WelfareCheckButtonUp();
    void WelfareCheckButtonDown();
    void WelfareCheckButtonUpdate();
    void DressCodeButtonUp();
    void DressCodeButtonDown();
    void DressCodeButtonUpdate();
    void ImmigrationButtonUp();
    void ImmigrationButtonDown();
    void ImmigrationButtonUpdate();

    // For the yes/no policies up and down both flip the flag.
    void SatTVButtonUp();
    void SatTVButtonDown();
    void SatTVButtonUpdate();
    void MultinationalsButtonUp();
    void MultinationalsButtonDown();
    void MultinationalsButtonUpdate();
    void PrivateVehiclesButtonUp();
    void PrivateVehiclesButtonDown();
    void PrivateVehiclesButtonUpdate();

    static void Describe(TypeInfo<MinistryOfStateUI>& t);

private:
    // Static, as it touches only the manager; Clamp below is not, because it redraws this panel.
    static void Step(int MinistryOfStateManager::*level, int delta);
    void Clamp(int MinistryOfStateManager::*level);
    static void Flip(bool MinistryOfStateManager::*flag);
};
