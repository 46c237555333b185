#include "government/NationManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "government/MinistryOfStateManager.h"
#include "nation/BuildingManager.h"
#include "platform/Describe.h"

NationManager* NationManager::Instance = nullptr;

namespace {

// Halves to even, held inside the whole numbers an int can count: a nation grown for hours past two
// thousand million people keeps a growth of that size rather than a wrapped one.
int RoundEven(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// A sum held inside the int range, for the counters that gather growth tick after tick.
int AddHeld(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void NationManager::OnCreate() { Instance = this; }

void NationManager::OnStart() { StartRoutine("MainTimer"); }

void NationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NationManager::NationalRegimeLoyaltyChange(float amount) {
    NationalRegimeLoyalty = std::clamp(NationalRegimeLoyalty + amount, 0.f, 1.f);
}

void NationManager::CrimeLevelChange(float amount) { CrimeLevel = std::clamp(CrimeLevel + amount, 0.f, 1.f); }

void NationManager::PopulationGrowthUpdate() {
    if (StarvingPopulation) {
        PopulationGrowthRate = -0.05f;
        // A small nation stops shrinking; the last tick's growth stands.
        if (PopulationTotal > 501.f) {
            PopulationGrowth = RoundEven(PopulationTotal * -0.05f * 0.5f);
            PopulationTotal += static_cast<float>(PopulationGrowth);
        }
        NationalRegimeLoyaltyChange(-0.02f);
        return;
    }
    const MinistryOfStateManager* state = MinistryOfStateManager::Instance;
    const float food = state ? static_cast<float>(state->Food) : 0.f;
    const float immigration = state ? static_cast<float>(state->Immigration) : 0.f;
    const float rate = (NationalRegimeLoyalty * 0.01f + (food * 0.00125f + 0.0025f) + immigration * 0.004f) * 0.35f;
    PopulationGrowthRate = rate;
    PopulationGrowthRatePA = rate * 72.f;
    NationalRegimeLoyaltyChange(food * 0.005f);
    PopulationGrowth = RoundEven(PopulationTotal * rate);
    PopulationTotal += static_cast<float>(PopulationGrowth);
    WorkingAgePopulation = RoundEven(PopulationTotal * (0.5f - rate));
}

void NationManager::BuildingsAndTentsUpdate() {
    const float growth = static_cast<float>(PopulationGrowth);
    const MinistryOfStateManager* state = MinistryOfStateManager::Instance;
    const float housing = state ? static_cast<float>(state->Housing) : 0.f;
    BuildingManager* registry = BuildingManager::Instance;
    auto houseIfEnough = [&] {
        if (ResidentsForNextHouse < 75) return;
        if (registry) registry->PopulationGrowthNewBuildings(ResidentsForNextHouse);
        ResidentsForNextHouse -= 75;
    };
    if (HousingCapacity > PopulationTotal + growth) {
        ResidentsForNextHouse = AddHeld(ResidentsForNextHouse, RoundEven(growth * (housing * 0.15f)));
        houseIfEnough();
        NationalRegimeLoyaltyChange(0.005f);
        if (CrimeLevel > 0.1f) CrimeLevelChange(-0.005f);
    } else {
        ResidentsForNextHouse = AddHeld(ResidentsForNextHouse, RoundEven(growth * (housing * 0.15f + 0.5f)));
        houseIfEnough();
        // Overcrowding costs loyalty by how far the people outnumber the housing. People and no
        // housing at all cost the whole loyalty; no people and no housing crowd nobody (0 / 0
        // would leave the loyalty no number).
        const float crowding = HousingCapacity > 0.f ? PopulationTotal / HousingCapacity
                               : PopulationTotal > 0.f ? INFINITY : 0.f;
        NationalRegimeLoyaltyChange(-0.01f * crowding);
        if (CrimeLevel < 0.9f) CrimeLevelChange(0.005f);
    }
    ResidentsForNextTent = AddHeld(ResidentsForNextTent, PopulationGrowth);
    if (ResidentsForNextTent >= 20) {
        if (registry) registry->SpawnTentCamp();
        ResidentsForNextTent = 0;
    }
}

Routine NationManager::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        PopulationGrowthUpdate();
        BuildingsAndTentsUpdate();
    }
}

void NationManager::Describe(TypeInfo<NationManager>& t) {
    using N = NationManager;
    t.Field("NationalRegimeLoyalty", &N::NationalRegimeLoyalty)
        .Field("PopulationTotal", &N::PopulationTotal)
        .Field("EarlyStartKingdomPopulationTotal", &N::EarlyStartKingdomPopulationTotal)
        .Field("HousingCapacity", &N::HousingCapacity)
        .Field("HousingCapRegion", &N::HousingCapRegion)
        .Field("Unemployed", &N::Unemployed)
        .Field("ConstructionWorkers", &N::ConstructionWorkers)
        .Field("CivilianDeathsTotal", &N::CivilianDeathsTotal)
        .Field("RebelDeathsTotal", &N::RebelDeathsTotal)
        .Field("SoldierDeathsTotal", &N::SoldierDeathsTotal)
        .Field("CrimeLevel", &N::CrimeLevel)
        .Field("PopulationGrowthRate", &N::PopulationGrowthRate)
        .Field("PopulationGrowthRatePA", &N::PopulationGrowthRatePA)
        .Field("PopulationGrowth", &N::PopulationGrowth)
        .Field("WorkingAgePopulation", &N::WorkingAgePopulation)
        .Field("StarvingPopulation", &N::StarvingPopulation)
        .Field("ResidentsForNextHouse", &N::ResidentsForNextHouse)
        .Field("ResidentsForNextTent", &N::ResidentsForNextTent);
    t.Method("PopulationGrowthUpdate", &N::PopulationGrowthUpdate)
        .Method("BuildingsAndTentsUpdate", &N::BuildingsAndTentsUpdate);
    t.Routine("MainTimer", &N::MainTimer);
}

REGISTER_COMPONENT(NationManager);
