#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class ArmyBarracksControl;
class CityControl;
class RoadControl;
class TankControl;

// The USA's forces in the nation layer: its cities, its garrison soldiers' templates, the air
// strike on a home barracks near the player when it declares war, and while at war the landing of
// an M60A1 column on the coast (once a scene by its own timer; the ministry may land more).
class BlueEmpireManager : public Component {
public:
    static BlueEmpireManager* Instance;

    bool PlayerNearCity = false;               // set by the city registry's nearest-city search
    float PlayerDistanceToCity = 0.f;          // m², set with it
    std::vector<Ref<CityControl>> Cities;
    TemplateRef SoldierMG_USA, SoldierRPG7_USA, SoldierSniper_USA;
    // The barracks struck; never emptied, so the first one found stays the strikes' target.
    std::vector<Ref<ArmyBarracksControl>> ArmyBarracksTargets;
    int AircraftsInNextAirstrike = 0;
    TemplateRef AirplaneBombPrefab;
    ObjectRef AirplaneBomb;                    // the last bomb released
    TemplateRef M60A1;                         // the tank of its road convoys
    TemplateRef M60A1TankConvoyPrefab;         // the landing column
    ObjectRef M60A1TankConvoy;                 // landed last
    std::vector<ObjectRef> M60A1TankConvoys;   // every landing of the scene; never emptied
    std::vector<Ref<TankControl>> TanksDeployed, TanksDeployedDisabled;
    std::vector<Ref<RoadControl>> CoastalLandingRoads;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void AirstrikesAgainstQuelmiraBarracks();
    void AirstrikeTargetNearPlayer(Object& target);
    void AircraftDropBombs();
    void AircraftDropBombsSimulated();
    void AircraftShotDownBySAM();
    void LandTankConvoyNearOnRoadNearCoast();

    Routine MainTimer();                       // every 60 s

    static void Describe(TypeInfo<BlueEmpireManager>& t);
};
