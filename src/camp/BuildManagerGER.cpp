/*
 * Builds units for army stocks alone. The chosen item lives in the shared BuildManager, not here:
 * SetBuildPrefab writes it there and BuildUnit reads it back when BuildActivePrefab runs.
 */
#include "camp/BuildManagerGER.h"

#include "camp/BuildPlacement.h"
#include "platform/Describe.h"

BuildManagerGER* BuildManagerGER::Instance = nullptr;

void BuildManagerGER::OnStart() { Instance = this; }

void BuildManagerGER::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuildManagerGER::SetBuildPrefab(int buildnr) {
    BuildPlacement::ChooseUnit(buildnr, 1);
}

void BuildManagerGER::BuildActivePrefab() {
    const BuildPlacement::StockPrices price{BuildCostIron, BuildCostWood, BuildCostStone, BuildCostOil, BuildCostCloth};
    // A dinar price of 0 means the bank is neither needed nor charged. When nothing is built,
    // BuildObject still refers to the last unit that was.
    if (Object* built = BuildPlacement::BuildUnit(PrefabList, price, 0.f, "BuildManagerGER")) BuildObject = built;
}

void BuildManagerGER::Describe(TypeInfo<BuildManagerGER>& t) {
    using M = BuildManagerGER;
    t.Field("PrefabList", &M::PrefabList)
        .Field("BuildCostIron", &M::BuildCostIron)
        .Field("BuildCostWood", &M::BuildCostWood)
        .Field("BuildCostStone", &M::BuildCostStone)
        .Field("BuildCostOil", &M::BuildCostOil)
        .Field("BuildCostCloth", &M::BuildCostCloth)
        .Field("FactoryAxis", &M::FactoryAxis);
    t.Method("BuildActivePrefab", &M::BuildActivePrefab);
}

REGISTER_COMPONENT(BuildManagerGER);
