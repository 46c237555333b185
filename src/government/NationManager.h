#pragma once
#include <vector>

#include "platform/Component.h"

// The home nation's statistics: population, loyalty to the regime and the death counters. The
// timers that move them are the government subsystem's.
class NationManager : public Component {
public:
    static NationManager* Instance;

    float NationalRegimeLoyalty = 0.5f;        // 0..1
    float PopulationTotal = 0.f;
    float EarlyStartKingdomPopulationTotal = 0.f;   // the kingdom's people in a game before 1969
    float HousingCapacity = 0.f;               // residents of every building but the tent camps
    std::vector<int> HousingCapRegion = {0, 0, 0};   // housing per region 0..2
    int Unemployed = 0;
    int ConstructionWorkers = 0;
    int CivilianDeathsTotal = 0;
    int RebelDeathsTotal = 0;
    int SoldierDeathsTotal = 0;

    void OnCreate() override;
    void OnDestroy() override;

    // Adds the amount and keeps the loyalty within 0..1.
    void NationalRegimeLoyaltyChange(float amount);

    static void Describe(TypeInfo<NationManager>& t);
};
