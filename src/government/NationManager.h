#pragma once
#include <vector>

#include "platform/Component.h"

// The home nation's statistics: population, loyalty to the regime, crime and the death counters,
// and its housing step: every 10 s the people grow by the state ministry's food and immigration
// policies (or shrink while starving), and the growth is handed to the building registry to house
// in new buildings, 75 at a time, and in a tent camp for every 20 gathered. Jobs, the crime
// recount, the regional split and the starving people's help line are not worked out here.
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
    float CrimeLevel = 0.f;                    // 0..1
    float PopulationGrowthRate = 0.f;          // a fraction per tick, of the last tick
    float PopulationGrowthRatePA = 0.f;        // the rate × 72
    int PopulationGrowth = 0;                  // people added (negative: lost) by the last tick
    int WorkingAgePopulation = 0;
    bool StarvingPopulation = false;           // the treasury could neither feed nor import
    int ResidentsForNextHouse = 0;             // growth not yet housed in new buildings
    int ResidentsForNextTent = 0;              // growth gathered towards the next tent camp

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Adds the amount and keeps the loyalty within 0..1.
    void NationalRegimeLoyaltyChange(float amount);
    // Adds the amount and keeps the crime level within 0..1.
    void CrimeLevelChange(float amount);

    void PopulationGrowthUpdate();
    void BuildingsAndTentsUpdate();

    Routine MainTimer();                       // every 10 s: growth, then housing

    static void Describe(TypeInfo<NationManager>& t);
};
