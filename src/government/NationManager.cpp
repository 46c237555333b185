/*
 * Grows or shrinks the home population in steps and derives housing demand, jobs, crime and
 * loyalty from it. OnCreate publishes the instance and repairs the region lists, OnStart launches
 * two endless routines, and the slower one runs four updates in a fixed order because the later
 * ones read what the earlier ones wrote. The updates share the public fields and pull policies and
 * head counts from the other managers, counting a missing manager as zero. Loyalty and crime move
 * through clamping helpers, and conversions to whole people saturate instead of overflowing.
 */
#include "government/NationManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/HelpManager.h"
#include "frame/HelpUI.h"
#include "government/MinistryOfJusticeManager.h"
#include "government/MinistryOfOilManager.h"
#include "government/MinistryOfStateManager.h"
#include "government/MinistryOfWarManager.h"
#include "government/PoliceManager.h"
#include "government/RegimeStrategyManager.h"
#include "nation/BuildingManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"

NationManager* NationManager::Instance = nullptr;

namespace {

// Halves to even, held inside the whole numbers an int can count: a nation grown for hours past two
// thousand million people keeps a growth of that size rather than a wrapped one.
int RoundEven(double value) {
    // Converting NaN to int is undefined in C++, so it becomes 0 before any comparison; NaN would
    // also fail both range tests below.
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);
    // The bounds are tested on the rounded double, before the cast, because casting a value
    // outside the int range is undefined. In the default rounding mode 2.5 gives 2 and 3.5 gives
    // 4.
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// A sum held inside the int range, for the counters that gather growth tick after tick.
int AddHeld(int a, int b) {
    // One operand is widened first so that the addition itself runs in 64 bits; two ints near the
    // limit would otherwise overflow before the clamp could act.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A region list of another length than three is a wiring mistake of the scene; it is padded or cut
// so that no region reads past it.
void KeepThreeRegions(std::vector<int>& list, const char* name) {
    if (list.size() == 3) return;
    Log::ProgrammingError("NationManager: ", name, " must hold 3 entries (regions 0, 1, 2), got ", list.size());
    list.resize(3, 0);
}

} // namespace

// The lists are brought to three entries here, before the routines start, because the regional
// split indexes 0 to 2 without checking.
void NationManager::OnCreate() {
    Instance = this;
    KeepThreeRegions(HousingCapRegion, "HousingCapRegion");
    KeepThreeRegions(PopulationRegion, "PopulationRegion");
}

// Both routines wait before their first pass, so the two direct calls at the end give jobs and
// regions their first figures. The 16 construction workers are added, not assigned, and must be in
// place before UnemploymentUpdate subtracts them.
void NationManager::OnStart() {
    StartRoutine("FastTimer");
    ConstructionWorkers += 16;
    StartRoutine("MainTimer");
    UnemploymentUpdate();
    PopulationInRegionsUpdate();
}

// The pointer is cleared only while it still refers to this object, so a manager created later
// keeps its registration when an older one goes.
void NationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NationManager::NationalRegimeLoyaltyChange(float amount) {
    // An amount without a number would leave the loyalty none.
    if (std::isnan(amount)) return;
    // The clamp makes any amount acceptable, even an infinite one: 0.98 plus 0.05 ends at 1, and
    // the excess is lost.
    NationalRegimeLoyalty = std::clamp(NationalRegimeLoyalty + amount, 0.f, 1.f);
}

void NationManager::CrimeLevelChange(float amount) {
    if (std::isnan(amount)) return;
    CrimeLevel = std::clamp(CrimeLevel + amount, 0.f, 1.f);
}

// Runs one of two paths, chosen by the flag that the bank's budget sets. The starving path returns
// early, so the yearly rate and the working-age count keep their values from the last fed tick.
void NationManager::PopulationGrowthUpdate() {
    if (StarvingPopulation) {
        PopulationGrowthRate = -0.05f;
        // A small nation stops shrinking; the last tick's growth stands.
        if (PopulationTotal > 501.f) {
            // The loss per tick is half the stored rate: 1000 people lose 25 and 975 remain. At
            // 501 or fewer this step is skipped, while the loyalty loss below still applies.
            PopulationGrowth = RoundEven(PopulationTotal * -0.05f * 0.5f);
            PopulationTotal += static_cast<float>(PopulationGrowth);
        }
        NationalRegimeLoyaltyChange(-0.02f);
        HelpManager* help = HelpManager::Instance;
        // The counter limits the message to one showing; it also goes up when there is no HelpUI
        // to show it.
        if (help && help->PeopleStarvingTip < 1) {
            if (HelpUI::Instance) HelpUI::Instance->SetText("The people are starving!");
            ++help->PeopleStarvingTip;
        }
        return;
    }
    const MinistryOfStateManager* state = MinistryOfStateManager::Instance;
    const float food = state ? static_cast<float>(state->Food) : 0.f;
    const float immigration = state ? static_cast<float>(state->Immigration) : 0.f;
    // With loyalty 0.5, food 5 and immigration 5 the sum is 0.005 + 0.00875 + 0.02 = 0.03375, and
    // times 0.35 gives about 0.0118. So 10000 people gain 118 in the tick. The loyalty used is the
    // one before the food bonus below.
    const float rate = (NationalRegimeLoyalty * 0.01f + (food * 0.00125f + 0.0025f) + immigration * 0.004f) * 0.35f;
    PopulationGrowthRate = rate;
    PopulationGrowthRatePA = rate * 72.f;
    NationalRegimeLoyaltyChange(food * 0.005f);
    PopulationGrowth = RoundEven(PopulationTotal * rate);
    PopulationTotal += static_cast<float>(PopulationGrowth);
    if (MinistryOfWarManager::Instance) MinistryOfWarManager::Instance->ArmyDraftChange(0);
    // Faster growth lowers the working share: at a rate of 0.0118 about 48.8 % of the new total
    // counts, 4939 of 10118 people.
    WorkingAgePopulation = RoundEven(PopulationTotal * (0.5f - rate));
}

// Must run after PopulationGrowthUpdate, whose PopulationGrowth it gathers into the two counters.
// A negative growth lowers both counters.
void NationManager::BuildingsAndTentsUpdate() {
    const float growth = static_cast<float>(PopulationGrowth);
    const MinistryOfStateManager* state = MinistryOfStateManager::Instance;
    const float housing = state ? static_cast<float>(state->Housing) : 0.f;
    BuildingManager* registry = BuildingManager::Instance;
    auto houseIfEnough = [&] {
        if (ResidentsForNextHouse < 75) return;
        if (registry) registry->PopulationGrowthNewBuildings(ResidentsForNextHouse);
        // One batch at most leaves per call and the rest waits: 160 gathered residents leave 85
        // for the next tick.
        ResidentsForNextHouse -= 75;
    };
    // PopulationTotal already contains the last growth, so the test asks for room for one more
    // growth of the same size.
    if (HousingCapacity > PopulationTotal + growth) {
        ResidentsForNextHouse = AddHeld(ResidentsForNextHouse, RoundEven(growth * (housing * 0.15f)));
        houseIfEnough();
        NationalRegimeLoyaltyChange(0.005f);
        if (CrimeLevel > 0.1f) CrimeLevelChange(-0.005f);
    } else {
        // Crowding adds half of the growth on top of the housing policy's share. A growth of 100
        // with housing 4 gathers 110 here, against 60 in the branch with room.
        ResidentsForNextHouse = AddHeld(ResidentsForNextHouse, RoundEven(growth * (housing * 0.15f + 0.5f)));
        houseIfEnough();
        // Overcrowding costs loyalty by how far the people outnumber the housing. People and no
        // housing at all cost the whole loyalty; no people and no housing crowd nobody (0 / 0
        // would leave the loyalty no number).
        const float crowding = HousingCapacity > 0.f ? PopulationTotal / HousingCapacity
                               : PopulationTotal > 0.f ? INFINITY : 0.f;
        // 12000 people in housing for 10000 lose 0.012 loyalty. The infinite case gives minus
        // infinity, which passes the NaN check and clamps to 0.
        NationalRegimeLoyaltyChange(-0.01f * crowding);
        if (CrimeLevel < 0.9f) CrimeLevelChange(0.005f);
    }
    // The full growth counts towards tents, whether or not there is room in houses. A call spawns
    // one camp at most and clears the counter, so 45 gathered residents give one camp and carry
    // nothing over.
    ResidentsForNextTent = AddHeld(ResidentsForNextTent, PopulationGrowth);
    if (ResidentsForNextTent >= 20) {
        if (registry) registry->SpawnTentCamp();
        ResidentsForNextTent = 0;
    }
}

// With 10000 people, education 5 and welfare 1 the government employs 100 + 200 + 11 = 311.
void NationManager::UnemploymentUpdate() {
    const MinistryOfStateManager* state = MinistryOfStateManager::Instance;
    const float education = state ? static_cast<float>(state->Education) : 0.f;
    const int welfare = state ? state->WelfareCheck : 0;
    GovernmentWorkers = AddHeld(AddHeld(RoundEven(PopulationTotal * 0.01), RoundEven(education * 40.f)), welfare + 10);
    const float soldiers = RegimeStrategyManager::Instance ? static_cast<float>(RegimeStrategyManager::Instance->SoldiersDeployedTotal) : 0.f;
    const float oilWorkers = MinistryOfOilManager::Instance ? static_cast<float>(MinistryOfOilManager::Instance->OilWorkersHired) : 0.f;
    const float police = PoliceManager::Instance ? static_cast<float>(PoliceManager::Instance->PoliceOfficers.size()) : 0.f;
    // Half of the people are taken as the workforce. From 10000 people, 300 soldiers, 200 oil
    // workers, 100 police and 16 builders leave 4384 unemployed, a rate of 44 after rounding.
    Unemployed = AddHeld(RoundEven(PopulationTotal * 0.5 - soldiers - oilWorkers - police), -ConstructionWorkers);
    // No people (a game before 1969 starts with none) leave the last rate standing.
    if (PopulationTotal == 0.f) return;
    UnemploymentRate = static_cast<float>(RoundEven(static_cast<double>(Unemployed) / PopulationTotal * 100.0));
}

// Rebuilds the level from zero. Since CrimeLevelChange clamps after each term, the order matters:
// the raising terms come first, as a reduction applied at 0 would be lost.
void NationManager::CrimeLevelUpdate() {
    const MinistryOfStateManager* state = MinistryOfStateManager::Instance;
    const MinistryOfJusticeManager* justice = MinistryOfJusticeManager::Instance;
    const float immigration = state ? static_cast<float>(state->Immigration) : 0.f;
    const float education = state ? static_cast<float>(state->Education) : 0.f;
    const float food = state ? static_cast<float>(state->Food) : 0.f;
    const float police = PoliceManager::Instance ? static_cast<float>(PoliceManager::Instance->PoliceOfficers.size()) : 0.f;
    const float soldiers = RegimeStrategyManager::Instance ? static_cast<float>(RegimeStrategyManager::Instance->SoldiersDeployedTotal) : 0.f;
    const float jail = justice ? static_cast<float>(justice->JailTime) : 0.f;
    const float firearms = justice ? static_cast<float>(justice->Firearms) : 0.f;
    const float policeWages = justice ? static_cast<float>(justice->PoliceWages) : 0.f;

    CrimeLevel = 0.f;
    CrimeLevelChange(PopulationTotal * 0.000005f * Random::Range(0.9f, 1.1f));
    // Relies on UnemploymentUpdate having run: a rate of 44 adds 0.44, varied by up to a tenth
    // either way. The three random factors are drawn separately.
    CrimeLevelChange(UnemploymentRate * 0.01f * Random::Range(0.9f, 1.1f));
    CrimeLevelChange(Random::Range(0.9f, 1.1f) * immigration * 0.02f);
    CrimeLevelChange(-police * 0.0004f);
    CrimeLevelChange(-police * policeWages * 0.00004f);
    CrimeLevelChange(-soldiers * 0.0001f);
    CrimeLevelChange(-jail * 0.001f);
    // The sign turns at loyalty 0.5. With firearms at 10, loyalty 0.8 lowers crime by 0.0012 and
    // loyalty 0.2 raises it by as much.
    CrimeLevelChange(-firearms * 0.0004f * (NationalRegimeLoyalty - 0.5f));
    CrimeLevelChange(-education * 0.00025f);
    CrimeLevelChange(-food * 0.0002f);
    NationalRegimeLoyaltyChange(-CrimeLevel * 0.005f);
}

void NationManager::PopulationInRegionsUpdate() {
    const double housing = static_cast<double>(HousingCapRegion[0]) + HousingCapRegion[1] + HousingCapRegion[2];
    // No housing anywhere splits nobody: the last split stands.
    if (housing == 0.0) return;
    // Housing of 100, 300 and 600 splits 10000 people into 1000, 3000 and 6000. Regions are
    // rounded separately, so the parts may miss the total: 100 people over three equal regions
    // give 33 each.
    for (int i = 0; i < 3; ++i)
        PopulationRegion[i] = RoundEven(PopulationTotal * (HousingCapRegion[i] / housing));
}

// Growth goes first because the other three read the new total, and unemployment goes before
// crime, which uses its rate.
Routine NationManager::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        PopulationGrowthUpdate();
        BuildingsAndTentsUpdate();
        UnemploymentUpdate();
        CrimeLevelUpdate();
    }
}

// Runs apart from the main tick so that a change in regional housing shows in the split within
// about a second.
Routine NationManager::FastTimer() {
    for (;;) {
        co_await Wait(1.f);
        PopulationInRegionsUpdate();
    }
}

// OnStart launches the routines by the same strings that are registered here, so a renamed routine
// needs both places changed.
void NationManager::Describe(TypeInfo<NationManager>& t) {
    using N = NationManager;
    t.Field("NationalRegimeLoyalty", &N::NationalRegimeLoyalty)
        .Field("PopulationTotal", &N::PopulationTotal)
        .Field("EarlyStartKingdomPopulationTotal", &N::EarlyStartKingdomPopulationTotal)
        .Field("HousingCapacity", &N::HousingCapacity)
        .Field("HousingCapRegion", &N::HousingCapRegion)
        .Field("PopulationRegion", &N::PopulationRegion)
        .Field("Unemployed", &N::Unemployed)
        .Field("UnemploymentRate", &N::UnemploymentRate)
        .Field("GovernmentWorkers", &N::GovernmentWorkers)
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
        .Method("BuildingsAndTentsUpdate", &N::BuildingsAndTentsUpdate)
        .Method("UnemploymentUpdate", &N::UnemploymentUpdate)
        .Method("CrimeLevelUpdate", &N::CrimeLevelUpdate)
        .Method("PopulationInRegionsUpdate", &N::PopulationInRegionsUpdate);
    t.Routine("MainTimer", &N::MainTimer).Routine("FastTimer", &N::FastTimer);
}

REGISTER_COMPONENT(NationManager);
