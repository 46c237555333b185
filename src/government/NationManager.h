#pragma once
#include <vector>

#include "platform/Component.h"

// The home nation's people: population and its growth, the split over the three regions, housing,
// government jobs and unemployment, crime and the regime loyalty. Every 10 s the people grow by the
// state ministry's food and immigration policies (or shrink while starving), the growth is housed
// in new buildings 75 at a time and in a tent camp for every 20, jobs and crime are recounted; every
// second the people are split over the regions by their housing. It pays and collects nothing: the
// treasury sets the starvation flag and reads the people.
class NationManager : public Component {
public:
    static NationManager* Instance;

    float NationalRegimeLoyalty = 0.5f;        // 0..1, changed only through NationalRegimeLoyaltyChange
    float PopulationTotal = 0.f;
    float EarlyStartKingdomPopulationTotal = 0.f;   // the kingdom's people in a game before 1969
    float HousingCapacity = 0.f;               // residents of every building but the tent camps
    std::vector<int> HousingCapRegion = {0, 0, 0};   // regions 0, 1, 2; the scene gives three or none
    std::vector<int> PopulationRegion = {0, 0, 0};
    int Unemployed = 0;                        // may be negative
    float UnemploymentRate = 0.f;              // whole percent of the population
    int GovernmentWorkers = 0;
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
    void UnemploymentUpdate();
    void CrimeLevelUpdate();
    void PopulationInRegionsUpdate();

    Routine MainTimer();                       // every 10 s: growth, housing, jobs, crime
    Routine FastTimer();                       // every 1 s: the regional split

    static void Describe(TypeInfo<NationManager>& t);
};
