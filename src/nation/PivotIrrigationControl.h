#pragma once
#include "platform/Component.h"

class CityControl;
class OilTank;

// A centre-pivot irrigation farm: a round wheat field watered by a turning sprinkler. Every 10 s it
// grows wheat, most with an oasis near, well from a reservoir holding water (which it drains by
// twice the growth), least when dry; the harvest takes what it has grown. Every 2 s it looks for
// water on the network and keeps the facility panel up while the player stands at it. Only farms of
// the home nation grow: a farm whose city changed hands stands still but keeps its wheat.
class PivotIrrigationControl : public Component {
public:
    bool ConnectedToWaterNetwork = false;
    int Faction = 2;
    bool Damaged = false;                      // wrecked: it finds no new water
    bool PlayerNear = false;
    float Range = 0.f;                         // panel reach, metres
    float MaxDistanceToNetworkSqr = 400.f;     // metres to manifolds and reservoirs, squared when compared
    ObjectRef WaterParticles;                  // the sprinkler
    float WheatReady = 0.f;                    // grown since the last harvest
    float WheatProduction = 0.f;               // grown at the last step
    float MaxProduction = 2.5f;
    ObjectRef OasisNear;                       // none when no oasis is near
    Ref<OilTank> ConnectedWaterReservoir;      // once found it stays
    Ref<CityControl> City;
    bool PrePlaced = false;                    // authored in the scene: no crop patch is planted
    bool FarmCollectiveNear = false;

    void OnEnable() override;
    void OnStart() override;

    void HarvestProduction();
    void WheatProductionUpdate();
    void CheckOasisNear();
    void CheckWaterManifoldAndReservoirsNear();
    void CheckPlayerNear();
    void WaterOn();
    void WaterOff();

    Routine MainTimer();
    Routine ProductionTimer();

    static void Describe(TypeInfo<PivotIrrigationControl>& t);
};
