#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

class BuildingControl;
class PivotIrrigationControl;
class SoldierMotor;
class StrongpointControl;

// A city of the desert map: its owner, population, garrison and capture point. Its owner changes
// only by CityConqueredFactionChange, which moves it between the owners' city lists and settles the
// population, loyalty and tribute; while the player is within 800 m its simulated garrison turns
// into soldiers. Who besieges it and when is the armies' work.
class CityControl : public Component {
public:
    int Faction = 2;                           // the owner now: 1 rebels, 2 home nation, 3..8, 10 USA, 13 royalists
    int StartFaction = 2;                      // the owner at the start of the campaign; never changed
    std::string Name;
    int Population = 0;
    int HousingCap = 0;                        // residents of the buildings that joined the city
    int Region = 0;                            // 0..2
    int SimulatedGarrison = 0;                 // soldiers held as a number until the player comes near
    std::vector<Ref<SoldierMotor>> SoldierStationed;
    bool Capital = false, RegionalCapital = false;
    Ref<StrongpointControl> RefStrongpointControl;
    bool UnderSiege = false;
    bool PlayerInArea = false;                 // within 800 m at the last check
    std::vector<ObjectRef> RoadsInCity;        // road nodes inside the city
    std::vector<Ref<BuildingControl>> Buildings;
    std::vector<Ref<PivotIrrigationControl>> PivotIrrigationFarms;   // they follow the city's owner
    float UpdateTime = 4.f;                    // seconds between presence checks
    float TributeDinars = 0.f;                 // paid at each tribute while the home nation occupies it

    void OnEnable() override;
    void OnStart() override;

    // Callers pass 2 (the home nation took the capture point) or 1 (any other force did).
    void CityConqueredFactionChange(int newfaction);
    // A saved owner: the save reader has already put it into Faction.
    void LoadCityFaction(int newfaction);
    void AddBuildingToCity(BuildingControl* building);
    void PopulationUpdate();
    void SetRegion();
    void CheckPlayerInArea();
    void EnableSoldiers();
    void DisableSoldiers();
    void SpawnSimulatedSoldiers();
    void SpawnArtillery();

    Routine MainTimer();
    Routine PopulationUpdateTimer();

    static void Describe(TypeInfo<CityControl>& t);

private:
    void LostByHomeNation(int newfaction);
    void Surrender();
};

// The city list of an owner's faction code: the rebels', the home nation's, a neighbour's, the
// USA's or the royalists'; null for any other code or a missing manager.
std::vector<Ref<CityControl>>* CityListOf(int faction);
