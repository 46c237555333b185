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
class SoldierMotor;
class TankControl;

// The rebels as the people and the cities see them: manpower recruited from the nation's disloyal,
// their cities, the rebel bodies in play and the sleeping ones, which it clears away after a while.
// A strategy pass comes every MainTimerSecs, set by the difficulty (four times as long before 1969,
// when the passes begin only 600 s in); what the rebels raise is the raids' work.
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

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // A town their forces took joins their cities, once.
    void RebelsTakeCity(CityControl& city);
    // Sums the people of the rebel cities into Population.
    int PopulationCount();
    // Recruits from the nation and from the rebel cities, the more the less loyal the nation is.
    void RebelManpowerUpdate();
    void RebelStrategyUpdate();
    // A camp at a site drawn from CampsPositions, unless a camp stands within 100 m of it; then
    // another draw, as long as no more than 9 such draws have failed in the whole game.
    void CampEstablishment();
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
    // A new sandstorm: with a chance of 0.33 the rebels ambush out of it 30 s later.
    void SandstormAttackChance();
    // 7 to 17 rebels out of the oldest storm, if it is within 250 m of the player, advancing on him.
    void SandstormAttackStart();

    // Every second: sleepers spawned more than 30 s ago are destroyed, vanished ones dropped.
    Routine SleepersTimer();

    static void Describe(TypeInfo<RebelStrategyManager>& t);
};

// The sleepers' rule, shared with the royalists.
void ClearAwaySleepers(std::vector<Ref<SoldierMotor>>& sleepers);
