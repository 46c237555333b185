#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class CityControl;
class ShopControl;
class SoldierMotor;

// A residential or commercial building of the home nation: pre-placed, built on a plot, or a tent
// camp (type 10). It adds its housing to the nation, lets residents out around the player by the
// population and the time of day, opens its shops by day with their keepers, and may be seized by
// the rebels. Where it may be built and how it is paid is the building registry's.
class BuildingControl : public Component {
public:
    bool PrePlaced = false;
    int Faction = 2;                           // only 2 and 10 take part in the nation
    int Region = 0;
    Ref<CityControl> City;                     // may be none
    std::string PlotID;
    int Type = 0;                              // 4 can be seized by the rebels, 10 a tent camp
    int Residents = 0;                         // housing capacity
    bool RebelBaseSimulated = false;
    int ResidentsSimulated = 0;                // due to come out at the next presence check
    std::vector<ObjectRef> ResidentsSpawned;
    std::vector<ObjectRef> ResidentsSpawnedDisabled;
    std::vector<ObjectRef> CamelsSpawned;
    std::vector<TemplateRef> ShopPrefabs;      // one per shop slot
    std::vector<Ref<ShopControl>> ShopsSpawned;   // one per slot, empty or the open shop
    std::vector<ObjectRef> ShopShutters;       // one per slot, or none at all
    std::vector<TemplateRef> ShopKeeperPrefabs;
    std::vector<ObjectRef> ShopKeeperPositions;   // one per slot
    std::vector<Ref<SoldierMotor>> ShopKeepersSpawned;
    std::vector<ObjectRef> ShopKeepersSpawnedDisabled;
    int Shops = 0;
    bool SingleShop = false;
    float ShopFactor = 0.f;
    int neededshops = 0;
    bool ShopsClosedAtNight = false;
    ObjectRef ExitPosition;                    // optional: else 12 m in front
    Vector3 ExitPos{0.f};
    ObjectRef FlagPosition;                    // optional
    ObjectRef Flag;
    ObjectRef Resident, Camel, Camel2, Shop, ShopKeeper;
    float Water = 0.f, Electricity = 0.f, Security = 0.f;
    bool PlayerInArea = false, PlayerNearShops = false, ResidentsNightDisabled = false;
    std::vector<ObjectRef> DefensePositions;
    Ref<CityControl> nearestcity;

    void OnEnable() override;
    void OnStart() override;

    void RebelsTakeBuildingAsBase();
    void SelfDestructTentCamp();
    void ActivateBuilding();
    void AddToNearestCity();
    void AddToRegionPopulation();
    void SetRegion();
    void StartMainTimer();
    void CheckPlayerInArea();
    void CheckPlayerNearShops();
    void ResidentExitBuilding();
    void EnableResidents();
    void EnableNightResidents();
    void DisableResidents();
    void DisableNightResidents();
    void EnableShopKeepers();
    void DisableShopKeepers();
    void ShopsUpdate();
    void CloseShopsForNight();
    void ShopsOpenInMorning();
    void RemoveMissingResidents();
    void RemoveMissingDisabledResidents();
    void SpawnSimulatedResidents();
    void NewResident();
    void ResidentUpdate();
    // The residents due now by the nation's population and housing (the quality's factor and the
    // hour's share): none while nothing is housed.
    int ResidentsDue(double quality, double share) const;

    Routine MainTimer();

    static void Describe(TypeInfo<BuildingControl>& t);

private:
    Object* Create(const TemplateRef& what, const Vector3& at);
    Vector3 ComputeExitPos();                  // the door: ExitPosition, else 12 m in front
    const TemplateRef* DrawResidentTemplate(bool& armedRebel) const;
    void SetShown(ObjectRef& person, bool shown);
    void MoveResidents(std::vector<ObjectRef>& from, std::vector<ObjectRef>& to, double share, bool shown);
};
