#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// Side 1's navy of the sector (the Finnish side): its four buildable ship kinds, their prices in
// iron and wood, the docks of the sector and the ships launched through it; and a paid timer that
// rebuilds an ironclad and steamer gunboats at its docks while the stocks allow.
class ConfederacyNavyManager : public Component {
public:
    static ConfederacyNavyManager* Instance;

    TemplateRef IroncladPrefab, SteamerGunboatPrefab, SteamerPrefab, MortarBargePrefab;
    std::vector<ObjectRef> Ironclads, SteamerGunboats, MortarBarges;   // launched here, in order; a salvage takes its wreck out
    std::vector<ObjectRef> DocksInSector;
    int IroncladCostIron = 0, IroncladCostWood = 0;
    int SteamerGunboatCostIron = 0, SteamerGunboatCostWood = 0;
    int SteamerCostIron = 0, SteamerCostWood = 0;
    int MortarBargeCostIron = 0, MortarBargeCostWood = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // At a dock drawn from DocksInSector; with none listed nothing is launched or listed.
    void SpawnIroncladAtDock();
    void SpawnSteamerGunboatAtDock();
    void SpawnSteamerAtDock();
    void SpawnMortarBargeAtDock();
    Routine ShipRespawnTimer();

    static void Describe(TypeInfo<ConfederacyNavyManager>& t);
};
