#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Text;

// The nation panel's region line: the name and population of the city nearest the player, tinted
// by the city registry in its owner's colour. The panel's totals are the government subsystem's.
class NationUI : public Component {
public:
    static NationUI* Instance;

    Ref<Text> RegionNameDisplay;
    Ref<Text> RegionPopulationDisplay;         // "Pop: " and the city's population
    Color WhiteColor{1.f, 1.f, 1.f, 1.f};      // the home nation
    Color RebelColor{0.8f, 0.1f, 0.1f, 1.f};   // the rebels, the USA and the royalists
    Color TunColor, AlgColor, NirColor, ChaColor, SudColor, EgyColor;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void UpdateRegionDisplay();
    Routine MainTimer();                       // every second

    static void Describe(TypeInfo<NationUI>& t);
};
