#pragma once
#include <vector>

#include "platform/Component.h"

class FarmCollectiveControl;
class FarmFieldControl;
class OrchardFarmControl;
class PivotIrrigationControl;

// The nation's farms and its food store. Every 60 s, and once at the start, it harvests: the pivot
// farms' grown wheat, the crop fields' fixed yield and the orchards' fruit all go into the one store
// the treasury feeds the people from. With the ministry's export on, each harvest sells one batch.
class AgricultureManager : public Component {
public:
    static AgricultureManager* Instance;

    float WheatStoredTotal = 0.f;
    float CurrentProduction = 0.f, ExportedTotal = 0.f, ProducedTotal = 0.f;
    float OlivesTotal = 0.f, DatesTotal = 0.f, BananasTotal = 0.f, ChickPeasTotal = 0.f, MintTotal = 0.f;
    float ImportedTotal = 0.f, LastHarvestSize = 0.f;
    bool HarvestDone = false;
    int OliveTrees = 0, DatePalms = 0, BananaPalms = 0;   // fruit trees outside any orchard
    std::vector<Ref<PivotIrrigationControl>> PivotIrrigationFarms;
    std::vector<Ref<FarmFieldControl>> FarmFields;   // each planted field joins as it starts
    std::vector<Ref<OrchardFarmControl>> OrchardFarms;
    std::vector<Ref<FarmCollectiveControl>> FarmCollectives;
    // The farm of each kind whose panel is open.
    Ref<FarmFieldControl> ActiveFarmField;
    Ref<FarmCollectiveControl> ActiveFarmCollective;
    Ref<OrchardFarmControl> ActiveOrchardFarm;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void HarvestWheat();
    void ExportWheat();
    void HarvestOrchardTrees();
    // A crop handed in: into the store and the production figures.
    void Deliver(float crop);

    Routine MainTimer();

    static void Describe(TypeInfo<AgricultureManager>& t);
};
