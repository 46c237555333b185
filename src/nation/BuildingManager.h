#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class BuildingControl;
class PlotControl;

// The home nation's plots, buildings and tent camps (region 0): turns population growth into
// construction on random free plots, puts the homeless into tent camps, hires the construction
// workers, and finds the plot or building the player stands at for the plot panel.
class BuildingManager : public Component {
public:
    static BuildingManager* Instance;

    Ref<PlotControl> ActivePlot;
    Ref<BuildingControl> ActiveBuilding;
    TemplateRef TentCamp;
    TemplateRef HouseTraditional, ResidentialItalBlockHigh, ResidentialItalBlockMed, ResidentialItalBlockLow,
        ResidentialTowerBlock, ResidentialCityBlock, Residential2FlSand, Residential2FlWhite, Residential4FlSand,
        Residential4FlWhite;
    std::vector<int> BuildingTypePrices;       // base price by plot type
    int PopulationLeftToHouse = 0;
    int PreplacedBuildingsCount = 0;
    std::vector<Ref<PlotControl>> PlotsRegion0;        // free plots
    std::vector<Ref<BuildingControl>> PrePlacedBuildings;
    std::vector<Ref<BuildingControl>> BuildingsRegion0;   // built on plots
    std::vector<Ref<BuildingControl>> BuildingsType4Region0;
    std::vector<Ref<BuildingControl>> TentCampsRegion0;   // oldest first

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void PopulationGrowthNewBuildings(int populationtohouse);
    void SpawnTentCamp();
    void TentCampRandomDestroy(int residents);
    void HireConstructionWorker(int workers);
    void FireConstructionWorker();
    static std::string PlotIdGenerate(const PlotControl& plot);
    void CountPreplacedBuildings();
    void SelectPlotsToBuild();
    void CheckPlayerNearPlots();
    void NearPlot();
    void CheckPlayerNearBuildings();
    void CheckPlayerNearPrePlacedBuildings();
    void NearBuilding();
    // The first tent camp within 10 m of the player: camps stand on free plots, which the plot
    // check finds first, so they are never the active building.
    Ref<BuildingControl> TentCampNearPlayer() const;

    Routine MainTimer();

    static void Describe(TypeInfo<BuildingManager>& t);

private:
    bool FindNearBuilding(const std::vector<Ref<BuildingControl>>& list);
};
