/*
 * Every two seconds a timer looks for a plot near the player, then for a building, and records the
 * find in ActivePlot or ActiveBuilding while switching the plot button. Growth runs separately: a
 * number of people to house comes in, and random plots are built on until fewer than 75 remain or
 * no housing plot is left. Both paths share PlotsRegion0, whose entries can go missing, so growth
 * purges the list before drawing from it and the proximity checks test each entry. Construction
 * workers are hired in tens as building goes on and let go by a delayed call.
 */
#include "nation/BuildingManager.h"

#include <algorithm>
#include <cmath>

#include "frame/GameMainUI.h"
#include "government/NationManager.h"
#include "nation/BuildingControl.h"
#include "nation/EconomyHelpers.h"
#include "nation/PlotControl.h"
#include "persistence/LoadManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"

BuildingManager* BuildingManager::Instance = nullptr;

namespace {

bool WithinTenMetres(const Component& c) {
    // Falls back on the static PlayerPos while there is no player object, so the checks work in
    // both cases.
    const Vector3 player = PlayerMotor::Player ? PlayerMotor::Player->GetTransform().Position() : PlayerMotor::PlayerPos;
    const Vector3 d = c.GetTransform().Position() - player;
    // Compares squared lengths, 100 being 10 m squared: an offset of 6 and 8 m gives exactly 100
    // and is already too far. Height counts too.
    return glm::dot(d, d) < 100.f;
}

void ShowPlotButton(bool shown) {
    // Acts only when the state differs, so the repeated checks don't set the button again for
    // nothing.
    if (GameMainUI::Instance && Shown(GameMainUI::Instance->PlotButton) != shown) Show(GameMainUI::Instance->PlotButton, shown);
}

} // namespace

void BuildingManager::OnCreate() { Instance = this; }

void BuildingManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuildingManager::OnStart() {
    // The count is taken a second after the start, and not at all while a saved game is being
    // loaded.
    if (!(LoadManager::Instance && LoadManager::Instance->LoadingGame)) Invoke("CountPreplacedBuildings", 1.f);
    StartRoutine("MainTimer");
}

// Counts whatever BuildingsRegion0 holds at the moment of the call, not the PrePlacedBuildings
// list.
void BuildingManager::CountPreplacedBuildings() { PreplacedBuildingsCount = static_cast<int>(BuildingsRegion0.size()); }

Routine BuildingManager::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerNearPlots();
        if (ActivePlot) {
            ActiveBuilding = nullptr;          // the plot wins; no building of an earlier check stays active
            continue;
        }
        CheckPlayerNearBuildings();
        // Only run when the first search found nothing: FindNearBuilding begins by clearing
        // ActiveBuilding, so a second search would wipe out a hit from the first.
        if (!ActiveBuilding) CheckPlayerNearPrePlacedBuildings();
    }
}

// --- the player at a plot or a building -----------------------------------------------------------

void BuildingManager::CheckPlayerNearPlots() {
    // Cleared first, so walking away from a plot ends its being active. The button is not hidden
    // here; in MainTimer that falls to the building search that follows when no plot is near.
    ActivePlot = nullptr;
    for (const Ref<PlotControl>& plot : PlotsRegion0) {
        if (plot && WithinTenMetres(*plot)) {
            ActivePlot = plot;
            NearPlot();
            return;
        }
    }
}

void BuildingManager::NearPlot() { ShowPlotButton(true); }

void BuildingManager::NearBuilding() { ShowPlotButton(true); }

bool BuildingManager::FindNearBuilding(const std::vector<Ref<BuildingControl>>& list) {
    // The first entry in list order within range wins, not the nearest one.
    ActiveBuilding = nullptr;
    for (const Ref<BuildingControl>& building : list) {
        if (building && WithinTenMetres(*building)) {
            ActiveBuilding = building;
            NearBuilding();
            return true;
        }
    }
    // Hides the button on a miss. When the built list misses and the pre-placed list then hits,
    // the second search shows it again within the same tick.
    ShowPlotButton(false);
    return false;
}

void BuildingManager::CheckPlayerNearBuildings() { FindNearBuilding(BuildingsRegion0); }

void BuildingManager::CheckPlayerNearPrePlacedBuildings() { FindNearBuilding(PrePlacedBuildings); }

Ref<BuildingControl> BuildingManager::TentCampNearPlayer() const {
    for (const Ref<BuildingControl>& camp : TentCampsRegion0)
        if (camp && WithinTenMetres(*camp)) return camp;
    return nullptr;
}

// --- growth ---------------------------------------------------------------------------------------

void BuildingManager::PopulationGrowthNewBuildings(int populationtohouse) {
    // Replaces any remainder of an earlier call instead of adding to it.
    PopulationLeftToHouse = populationtohouse;
    SelectPlotsToBuild();
}

void BuildingManager::SelectPlotsToBuild() {
    // Fewer than 75 people don't start a building. With 200 to house and a plot that returns 130,
    // 70 are left and the loop ends.
    while (PopulationLeftToHouse >= 75) {
        // Repeated on every pass, because the test and the draw below dereference entries without
        // a null check.
        DropMissing(PlotsRegion0);
        // Plots set to house nobody ("Tents") would be drawn for ever: they count as no plot.
        const bool anyHouses = std::any_of(PlotsRegion0.begin(), PlotsRegion0.end(),
                                           [](const Ref<PlotControl>& p) { return PlotControl::Houses(p->PlotType); });
        if (!anyHouses) {
            Log::Write("OutOfPlots");
            return;
        }
        NationManager* nation = NationManager::Instance;
        // Checked on each pass, so a large growth can hire several tens, each with its own request
        // to let ten go after 120 seconds.
        if (nation && nation->Unemployed >= 10) {
            HireConstructionWorker(10);
            Invoke("FireConstructionWorker", 120.f);
        }
        // Draws from all plots, not just the housing ones, and relies on Range leaving out its
        // upper bound.
        PlotControl& plot = *PlotsRegion0[Random::Range(0, static_cast<int>(PlotsRegion0.size()))];
        PopulationLeftToHouse -= plot.ConstructBuildingOnPlot();
    }
}

void BuildingManager::HireConstructionWorker(int workers) {
    NationManager* nation = NationManager::Instance;
    if (nation && nation->Unemployed >= workers) nation->ConstructionWorkers += workers;
}

void BuildingManager::FireConstructionWorker() {
    NationManager* nation = NationManager::Instance;
    // Gives back the same ten that SelectPlotsToBuild hires; the test keeps the number from
    // falling below zero.
    if (nation && nation->ConstructionWorkers > 9) nation->ConstructionWorkers -= 10;
}

void BuildingManager::SpawnTentCamp() {
    // Purging before the empty test makes a list of nothing but missing plots count as empty.
    DropMissing(PlotsRegion0);
    if (PlotsRegion0.empty()) return;
    PlotsRegion0[Random::Range(0, static_cast<int>(PlotsRegion0.size()))]->TentCampSpawn();
}

void BuildingManager::TentCampRandomDestroy(int residents) {
    if (residents > 100) return;
    // One camp for each started twenty residents: 20 gives 1, 21 gives 2, 45 gives 3 and 100 gives
    // 5. Zero or less still gives 1.
    const int n = residents <= 20 ? 1 : residents <= 40 ? 2 : residents <= 60 ? 3 : residents <= 80 ? 4 : 5;
    // All or nothing: with fewer camps than called for, none is removed.
    if (static_cast<int>(TentCampsRegion0.size()) < n) return;
    // Takes the first n entries, with no random draw. Counting down keeps the remaining indexes
    // valid if a camp leaves the list as it goes.
    for (int i = n - 1; i >= 0; --i)
        if (BuildingControl* camp = TentCampsRegion0[i].Get()) camp->SelfDestructTentCamp();
}

std::string BuildingManager::PlotIdGenerate(const PlotControl& plot) {
    // Built from the ground position alone: a plot at x -120.4 and z 87.6 gets "PlotIDx120z88".
    // Moving a plot therefore changes its ID.
    const Vector3 p = plot.GetTransform().Position();
    return "PlotIDx" + std::to_string(economy::RoundEven(std::fabs(p.x))) + "z" +
           std::to_string(economy::RoundEven(std::fabs(p.z)));
}

void BuildingManager::Describe(TypeInfo<BuildingManager>& t) {
    using M = BuildingManager;
    t.Field("ActivePlot", &M::ActivePlot).Field("ActiveBuilding", &M::ActiveBuilding).Field("TentCamp", &M::TentCamp)
        .Field("HouseTraditional", &M::HouseTraditional).Field("ResidentialItalBlockHigh", &M::ResidentialItalBlockHigh)
        .Field("ResidentialItalBlockMed", &M::ResidentialItalBlockMed)
        .Field("ResidentialItalBlockLow", &M::ResidentialItalBlockLow)
        .Field("ResidentialTowerBlock", &M::ResidentialTowerBlock).Field("ResidentialCityBlock", &M::ResidentialCityBlock)
        .Field("Residential2FlSand", &M::Residential2FlSand).Field("Residential2FlWhite", &M::Residential2FlWhite)
        .Field("Residential4FlSand", &M::Residential4FlSand).Field("Residential4FlWhite", &M::Residential4FlWhite)
        .Field("BuildingTypePrices", &M::BuildingTypePrices).Field("PopulationLeftToHouse", &M::PopulationLeftToHouse)
        .Field("PreplacedBuildingsCount", &M::PreplacedBuildingsCount).Field("PlotsRegion0", &M::PlotsRegion0)
        .Field("PrePlacedBuildings", &M::PrePlacedBuildings).Field("BuildingsRegion0", &M::BuildingsRegion0)
        .Field("BuildingsType4Region0", &M::BuildingsType4Region0).Field("TentCampsRegion0", &M::TentCampsRegion0);
    // The names handed to Invoke and StartRoutine in this class are bound here, so a renamed
    // method needs its string changed in both places.
    t.Method("SpawnTentCamp", &M::SpawnTentCamp).Method("FireConstructionWorker", &M::FireConstructionWorker)
        .Method("CountPreplacedBuildings", &M::CountPreplacedBuildings);
    t.Routine("MainTimer", &M::MainTimer);
}

REGISTER_COMPONENT(BuildingManager);
