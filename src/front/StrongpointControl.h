#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class ArmyAirforceBarracksControl;
class ArmyArtilleryBarracksControl;
class ArmyBarracksControl;
class ArmyTankBarracksControl;
class BuildingControl;
class CityControl;
class OilRefinery;
class RebelCampControl;
class RoadCheckpointControl;
class SoldierMotor;
class StrategicResourceControl;

// A strongpoint: who stands in it, which side holds it, and what a change of hands sets off. The
// owner follows the people present, with no timer and no capture progress; its sensor
// (StrongpointDetect) keeps the tallies. It also creates garrison soldiers and carries out the fort
// panel's orders; what the men do with an order is their bodies' own work.
class StrongpointControl : public Component {
public:
    Ref<CityControl> RefCityControl;                   // the city the point guards, or none
    Ref<ArmyBarracksControl> RefArmyBarracksControl;   // the point's infantry barracks, or none
    Ref<ArmyTankBarracksControl> RefArmyTankBarracksControl;             // its armour base, or none
    Ref<ArmyArtilleryBarracksControl> RefArmyArtilleryBarracksControl;   // its artillery base, or none
    Ref<ArmyAirforceBarracksControl> RefArmyAirforceBarracksControl;     // its air base, or none
    Ref<RebelCampControl> RefRebelCampControl;
    Ref<RoadCheckpointControl> RefRoadCheckpointControl;
    Ref<StrategicResourceControl> RefStrategicResourceControl;   // a mine, dam or canal the point guards
    Ref<OilRefinery> RefOilRefinery;
    bool CityType = false;                             // no fort panel on entry
    std::string StrongholdName;
    int SectorNr = 0;                                  // 1..12
    int StrongholdNr = 0;
    bool CampType = false;                             // an army camp: entry sets the active camp
    bool CavalryCamp = false;
    bool LowPriority = false;
    bool LocatedInLouisiana = false;                   // area flag that marching brains match
    ObjectRef UndergroundShelter;
    std::vector<ObjectRef> Bunkers;

    std::vector<ObjectRef> UnionSoldiersNear;          // side 2 people present, and a side-2 player
    std::vector<ObjectRef> ConfederateSoldiersNear;    // side 1 people present, and a side-1 player
    std::vector<ObjectRef> UnionSoldiersMissing, ConfederateSoldiersMissing;   // working lists of the recount
    bool PlayerNear = false;

    int Faction = 1;                                   // the owner: 1 Finnish side, 2 Soviet side
    int FactionStart = 0;                              // the owner at scene start, kept by a hand-over before it
    int FactionNation = 0;                             // the nation that garrisons it in the nation layer

    ObjectRef ConfederateFlag, UnionFlag, NeutralFlag; // exactly one is shown
    ObjectRef ConfederateMapIconFlag, UnionMapIconFlag;
    ObjectRef OrderMarker, MapOrderMarker;
    ObjectRef PlantationIcon, SawmillIcon, IronDepotIcon;
    bool PlantationStronghold = false, SawMillStronghold = false, SupplyBaseStronghold = false;
    float ProductionFactor = 0.f;
    ObjectRef SoldierFolder;                           // the scene's garrison soldiers of the point
    int SpawnAmount = 12;
    std::vector<ObjectRef> DefensePositions;
    TemplateRef SoldierSpawnPrefab;                    // the garrison template chosen last
    ObjectRef Soldier;                                 // the garrison soldier created last
    Vector3 randpos{0.f};                              // his offset on the point's grid
    Ref<BuildingControl> RefBuildingControl;           // the city building chosen last for a post

    void OnStart() override;

    // The recount: drops the destroyed and the dead, then gives the point to side 1 while it has at
    // least as many people present as side 2, else to side 2; with nobody present the owner stays.
    // Only a change of owner runs the capture effects.
    void UpdateStrongpoint();
    void UnionControl();                               // side 2 takes the point
    void ConfederateControl();                         // side 1 takes the point
    void SimulatedFactionChange();                     // to the other side without a fight
    void NeutralControl();                             // the neutral flag and " Contested!"; no owner change

    // Garrison soldier number nr (StrongpointControl.Garrison.cpp): of side 2, on the point's grid
    // (registered with the point's barracks and city) or at a bunker or the shelter; or of the
    // nation of the point's barracks, else of the point (FactionNation), on the grid or, in a city at
    // war, at a building's defence post, registered with its barracks, else its city.
    SoldierMotor* SpawnUnionSoldier(int nr);
    // Side 1's garrison soldier number nr: a rebel of the three kinds (a rider at a cavalry camp),
    // on the grid or, in the bunker he is sent to, counted among its men, or at the shelter.
    void SpawnConfederateSoldier(int nr);
    void SpawnForeignSoldier(int nr);
    // A camp's reinforcement of SpawnAmount men, counted among the active sector's spawns; side 1's
    // comes only where the point has an infantry barracks of side 1.
    void SpawnUnionReinforcementsAtCamp();
    void SpawnConfederateReinforcementsAtCamp();

    // The fort panel's orders (StrongpointControl.Garrison.cpp). Reinforcements come from the home
    // nation's reserve, what it has drafted and not yet deployed: four men as an infantry army group
    // while four or more are left, the last few one by one, else the no-reserves notice for 1.5 s.
    void RequestReinforcementToStronghold();
    void DisableNoReservesDisplay();
    // Every man of the player's side present, the player excepted, defends: to a post drawn anew
    // for each man among the point's posts (nothing at a point without posts), or where he stands.
    void ManDefenses();
    void FortStandGround();

    static void Describe(TypeInfo<StrongpointControl>& t);

private:
    void TakeOver(int taker);
};
