#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class AirplaneControl;
class ArmyAirforceBarracksControl;
class ArmyArtilleryBarracksControl;
class ArmyBarracksControl;
class ArmyNavi;
class ArmyNaviInf;
class ArmyTankBarracksControl;
class BuildingControl;
class CityControl;
class OilWell;
class RoadCheckpointControl;
class RoadControl;
class ScudControl;
class SoldierMotor;
class TankControl;

// The rebels as the people and the cities see them: manpower recruited from the nation's disloyal,
// their cities, the units they have in play and those switched off by distance, which it clears
// away after a while. A strategy pass comes every MainTimerSecs, set by the difficulty (four times
// as long before 1969, when the passes begin only 600 s in) and decides what to raise; the raids
// (.Raids.cpp) put it into the world.
class RebelStrategyManager : public Component {
public:
    static RebelStrategyManager* Instance;

    int RebelManpower = 0;                             // drawn from the nation's people at start unless the scene sets it
    int Population = 0;                                // the people of the rebel cities at the last pass
    float MainTimerSecs = 30.f;                        // seconds between strategy passes
    float MassiveVehicleInvasionCooldownTime = 0.f;    // grows by 30 a pass; never reduced
    std::vector<Ref<CityControl>> RebelCities;
    bool PlayerNearCity = false;                       // set by the nearest-city search, never cleared by it
    float PlayerDistanceToCity = 0.f;                  // m²
    std::vector<ObjectRef> RebelsDeployed;             // rebel bodies in play
    std::vector<Ref<SoldierMotor>> RebelsDeployedDisabled;   // sleeping rebels
    std::vector<Ref<BuildingControl>> BuildingsSeized;       // never given back
    std::vector<ObjectRef> Camps;                      // the rebels' camps; one that side 2 takes leaves it
    std::vector<ObjectRef> CampsPositions;             // where camps may be set up
    TemplateRef CampPrefab;                            // a camp with its capture point
    ObjectRef Camp;                                    // the camp set up last
    int CampSelectionAttempts = 0;                     // sites found too near a camp, over the whole game
    bool CampTooNearOtherCamp = false;                 // the last site tried was
    ObjectRef ObjectivePrimary;                        // the rebels' objective; side-1 vehicles advance on it
    std::vector<Ref<TankControl>> VehiclesDeployed, VehiclesDeployedDisabled;   // side-1 vehicles switched on, off
    std::vector<Ref<ArmyBarracksControl>> RebelBarracks;     // rebel barracks join at their start
    std::vector<Ref<ArmyTankBarracksControl>> RebelWorkshops;            // so do the rebels' other bases
    std::vector<Ref<ArmyArtilleryBarracksControl>> RebelArtilleryBases;
    std::vector<Ref<ArmyAirforceBarracksControl>> RebelAirForceBases;
    std::vector<Ref<ArmyNavi>> RebelArmies;            // the rebel convoys on the roads
    std::vector<Ref<ArmyNaviInf>> RebelInfantryArmies; // the rebel infantry groups
    std::vector<Ref<RoadCheckpointControl>> RebelCheckpoints;   // set up by convoys; never left
    std::vector<Ref<OilWell>> OilWellsControlled;      // seized by convoys; never given back
    std::vector<ObjectRef> BasePositions, WorkshopPositions, FireBasePositions, AirBasePositions;   // prepared base sites
    int MaxRebelVehiclesActive = 0;                    // cap on VehiclesDeployed for road vehicles
    ObjectRef Rebel;                                   // the rebel made last
    TemplateRef RebelPrefabSet;                        // and his template
    std::vector<Ref<AirplaneControl>> Mi24HindDeployed;      // the rebels' gunships in the air
    std::vector<Ref<ScudControl>> ScudLaunchers;       // the scene's; a lone one goes when a missile is raised
    std::vector<ObjectRef> BallisticMissilePositions;  // where missiles are launched from
    ObjectRef AirForceRetratWaypoint;                  // where the gunship withdraws to
    Ref<RoadControl> RoadWaypoint;                     // the node of the last convoy; reused when no new one is found
    ObjectRef RebelArmy, RebelInfantryArmy;            // the last convoy and infantry group formed
    ObjectRef RebelVehicle;                            // the last road vehicle
    ObjectRef RebelHelicopter;                         // the gunship in play
    ObjectRef RebelScudMissile;                        // the last missile
    TemplateRef RebelScudMissilePrefab;                // and its template
    ObjectRef CarBomb;                                 // the last car bomb

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // A town their forces took joins their cities, once.
    void RebelsTakeCity(CityControl& city);
    // Sums the people of the rebel cities into Population.
    int PopulationCount();
    // Recruits from the nation and from the rebel cities, the more the less loyal the nation is.
    void RebelManpowerUpdate();
    // One pass: recruits, then with fresh draws convoys, an infantry group, road vehicles, soldiers
    // closing in, a camp, a seized building, the gunship, a missile and a car bomb.
    void RebelStrategyUpdate();
    // Before 1969: the report that the rebels are recruiting, and the first strategy timer.
    void MainTimerStart();

    // Two more simulated soldiers for every barracks holding at most 6 simulated and fewer than 7
    // stationed.
    void AddSimulatedRebelsToBarracks();
    // One more simulated tank for every workshop holding at most 1 simulated and fewer than 2
    // stationed.
    void AddSimulatedTanksToWorkshops();

    // Every MainTimerSecs, read afresh each pass: one strategy pass.
    Routine MainTimer();

    // The raids. A convoy at a road node 2,400 to 8,000 m from the player, or at the last one.
    void FormArmyConvoy();
    // A convoy, of BMP-1s four times in ten, at a road node of a rebel city.
    void FormArmyConvoyInRebelCity();
    // An infantry group near a rebel city, unless the player is within 400 m of its place.
    void SpawnInfantryArmyNearRebelCity();
    // 4 to 6 rebels south of the player advancing on him, unless he flies.
    void SpawnSoldiersSouthOfPlayerRoad();
    // A camp at a site drawn from CampsPositions, unless a camp stands within 100 m of it; then
    // another draw, as long as no more than 9 such draws have failed in the whole game.
    void CampEstablishment();
    // One to three armed vehicles at the first road node 200 to 500 m from the player, up to the cap.
    void SpawnRebelCarsOnRoads();
    // Armed pickups at half the road nodes 200 to 500 m from the player, up to the cap.
    void SpawnMassiveVehicleInvasion();
    // A new sandstorm: with a chance of 0.33 the rebels ambush out of it 30 s later.
    void SandstormAttackChance();
    // 7 to 17 rebels out of the oldest storm, if it is within 250 m of the player, advancing on him.
    void SandstormAttackStart();
    // A gunship 600 m south of the player, one at a time, withdrawing after 45 to 90 s.
    void Mi24HindSpawnInFlight();
    void Mi24HindStopAttack();
    // A missile from a desert site, aimed within 100 m of the player.
    void BallisticMissileSpawnInDesert();
    // A car bomb by a road node within 350 m of the player but beyond 150 m.
    void CarBombPlaceNearRoad();

    // The clean-up, every second in this order: destroyed vehicles leave the list; vehicles switched
    // off by distance and more than 30 s old are destroyed; the same for the rebels.
    void RemoveMissingVehicles();
    void RemoveOldSpawnedDisabledVehicles();
    void RemoveMissingRebels();
    void RemoveOldSpawnedDisabledRebels();
    Routine RegListUpdateTimer();

    static void Describe(TypeInfo<RebelStrategyManager>& t);

private:
    // Seizes a social block of region 0 as a base, never the list's last one.
    void SeizeBuilding();
};

// The sleepers' rule, shared with the royalists.
void ClearAwaySleepers(std::vector<Ref<SoldierMotor>>& sleepers);
