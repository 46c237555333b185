#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class ArmyNavi;
class CityControl;
class SoldierMotor;
class TankControl;

// The royalists as the people and the cities see them: the cities they hold (addresses before
// 1969), their garrison templates and their sleeping soldiers, cleared away like the rebels'.
// Their strategy is the rival powers' own.
class RoyalistManager : public Component {
public:
    static RoyalistManager* Instance;

    std::vector<Ref<CityControl>> Cities;
    bool PlayerNearCity = false;               // set by the nearest-city search
    float PlayerDistanceToCity = 0.f;          // m², set with it
    TemplateRef SoldierMG_ROY, SoldierRPG7_ROY, SoldierSniper_ROY;   // the garrisons of their cities
    std::vector<Ref<SoldierMotor>> SoldiersDeployedDisabled;
    std::vector<Ref<TankControl>> VehiclesDeployedDisabled;   // royalist vehicles switched off by distance
    std::vector<Ref<ArmyNavi>> LightVehicleArmyConvoys;       // only the scene puts convoys here

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine SleepersTimer();

    static void Describe(TypeInfo<RoyalistManager>& t);
};
