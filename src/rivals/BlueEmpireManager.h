#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class ArmyBarracksControl;
class CityControl;

// The USA's forces in the nation layer: its cities, its garrison soldiers' templates and the air
// strike on a home barracks near the player when it declares war. The coastal landing of its tank
// convoys comes with the road graph and the convoys.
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

    void OnCreate() override;
    void OnDestroy() override;

    void AirstrikesAgainstQuelmiraBarracks();
    void AirstrikeTargetNearPlayer(Object& target);
    void AircraftDropBombs();
    void AircraftDropBombsSimulated();
    void LandTankConvoyNearOnRoadNearCoast();

    static void Describe(TypeInfo<BlueEmpireManager>& t);
};
