#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Text;

// The nation's line on the HUD, written every frame: money, people, soldiers, oil, wheat, water and
// loyalty, and the name and population of the city nearest the player, whose name the city
// registry tints in its owner's colour. The city lines stay empty until a nearest city is chosen.
class NationUI : public Component {
public:
    static NationUI* Instance;

    Ref<Text> PreAlphaTestDisplay;             // the version, set once
    Ref<Text> DinarsDisplay, PopulationTotalDisplay, SoldiersTotalDisplay, OilStoredDisplay, RegionLoyaltyDisplay;
    Ref<Text> RegionNameDisplay;
    Ref<Text> RegionPopulationDisplay;         // "Pop: " and the city's population
    Ref<Text> WheatStoredDisplay, WaterStoredDisplay;
    Color WhiteColor{1.f, 1.f, 1.f, 1.f};      // the home nation
    Color RebelColor{0.8f, 0.1f, 0.1f, 1.f};   // the rebels, the USA and the royalists
    Color QuelmiraColor, TunColor, AlgColor, NirColor, ChaColor, SudColor, EgyColor, USAColor, RoyalistRegimeColor;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void UpdateUI();
    void UpdateRegionDisplay();

    static void Describe(TypeInfo<NationUI>& t);
};
