#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class CityControl;
class OilDrillingRig;
class OilPipelineManifold;
class OilPumpingStation;
class OilRefinery;
class OilTank;
class OilTerminal;
class OilWell;

// The national oil registry and store: every oil facility registers here, the facility whose
// panel the player has open is held here, and every 10 s the connected wells' output flows into
// the store through the refinery. It also builds, deepens or caps at a rig that struck a field,
// and warns when the oil runs dry.
class OilManager : public Component {
public:
    static OilManager* Instance;

    ObjectRef ActiveOilInfrastructure;
    TemplateRef OilWellPrefab;
    TemplateRef RefineryPrefab, OilControlValvePrefab, OilTankPrefab, OilPipelineManifoldPrefab, OilDrillingRig,
        WaterWellPumpJackPrefab, OilFlowPumpingStation;   // held for the scene data
    float OilFlowRateToTerminalTanks = 0.f;    // moved into the store at the last step
    float OilProductionLifetime = 0.f;
    float OilStoredTotal = 0.f;
    float OilReserves = 0.f;
    Ref<CityControl> Garamantes;               // before 1969 oil flows only while the nation holds it
    ObjectRef OilWellPumpJack;
    Ref<::OilTerminal> OilTerminal;
    Ref<::OilRefinery> OilRefinery;
    std::vector<ObjectRef> OilTerminalTanks;
    std::vector<Ref<OilWell>> OilWells;        // in the order they registered
    std::vector<Ref<::OilDrillingRig>> OilDrillingRigs;
    std::vector<ObjectRef> OilControlValves, OilHitMarkers;
    std::vector<Ref<OilTank>> OilTanks;
    std::vector<Ref<OilPipelineManifold>> OilPipelineManifolds;   // in the order they started
    std::vector<Ref<OilPumpingStation>> OilPumpingStations;
    std::vector<ObjectRef> OilTruckTerminals;
    float OilProducedYearly = 0.f, OilProducedLifetime = 0.f, PipelineLength = 0.f;   // shown by the ministry
    float Infrastructure = 0.f;
    bool LowPowerWarningDisplayed = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OilFlowToTerminalTanksUpdate();
    void BuildWellPumpJackAtRig();
    void DrillDeeper();
    void CapWell();
    void ResetElectricityWarningCooldown();
    void SetNetworkUnconnectedUponDmg();

    // The rig whose panel is open, or none when the active facility is no rig or has gone.
    ::OilDrillingRig* ActiveRig() const;
    // Shared by the oil and the water buttons: a pump jack over the active rig's strike of that
    // kind (the rig goes), and drilling on past it.
    void PumpJackAtRig(const TemplateRef& prefab, bool water, ObjectRef& built);
    void ResumeDrillingAtRig(bool water);

    Routine MainTimer();

    static void Describe(TypeInfo<OilManager>& t);
};
