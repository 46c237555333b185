#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class ArmyNavi;
class CityControl;
class SoldierMotor;
class TankControl;

// The royalists (faction 13) of the early start: the cities of the old kingdom, their garrison and
// road-vehicle templates, the armed pickups they now and then put on a road near the player, and
// the clean-up of their units in play and of those the player has left behind.
class RoyalistManager : public Component {
public:
    static RoyalistManager* Instance;

    std::vector<Ref<CityControl>> Cities;
    bool PlayerNearCity = false;               // set by the nearest-city search
    float PlayerDistanceToCity = 0.f;          // m², set with it
    std::vector<Ref<SoldierMotor>> SoldiersDeployed;          // only the scene puts soldiers here
    std::vector<Ref<SoldierMotor>> SoldiersDeployedDisabled;
    std::vector<Ref<TankControl>> LightVehiclesDeployed;      // the road vehicles made here
    std::vector<Ref<TankControl>> VehiclesDeployedDisabled;   // royalist vehicles switched off by distance
    std::vector<Ref<ArmyNavi>> LightVehicleArmyConvoys;       // only the scene puts convoys here
    TemplateRef SoldierMG_ROY, SoldierRPG7_ROY, SoldierSniper_ROY;   // the garrisons of their cities
    // Armoured, rocket-pod and anti-aircraft pickups and the BMP-1, which may be absent.
    TemplateRef RoyalistSumo_Samurai_APC_T1, RoyalistSumo_Samurai_S5U16_T1, RoyalistSumo_Samurai_ZU23_T1, RoyalistBMP1;
    ObjectRef LightVehicle;                    // the last road vehicle made
    float MainTimerSecs = 60.f;                // read afresh every pass

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // With a chance of 0.2, vehicles spotted: they come onto a road a few seconds later, the later
    // the better the secret police are paid.
    void RoyalistStrategyUpdate();
    // One to three vehicles at the first road node 200 m to 500 m from the player; none without one.
    void SpawnRegimeCarsOnRoads();
    void RemoveMissingVehicles();
    void RemoveOldSpawnedDisabledVehicles();   // switched off over 30 s after they came: gone
    void RemoveMissingSoldiers();
    void RemoveOldSpawnedDisabledSoldiers();

    Routine MainTimer();                       // every MainTimerSecs
    Routine RegListUpdateTimer();              // every 1 s: the clean-up

    static void Describe(TypeInfo<RoyalistManager>& t);

private:
    void PlaceVehicle(const TemplateRef& vehicle, const Vector3& node);
};
