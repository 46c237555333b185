/*
 * Builds units that cost both army stocks and dinars. The item number is kept in the shared
 * BuildManager by SetBuildPrefab, and BuildActivePrefab works out the dinar part from the currency
 * rate before BuildUnit checks and takes the whole price.
 */
#include "camp/BuildManagerRUS.h"

#include <cmath>

#include "camp/BuildManager.h"
#include "camp/BuildPlacement.h"
#include "government/NationalBankManager.h"
#include "platform/Describe.h"

BuildManagerRUS* BuildManagerRUS::Instance = nullptr;

void BuildManagerRUS::OnStart() { Instance = this; }

void BuildManagerRUS::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuildManagerRUS::SetBuildPrefab(int buildnr) {
    BuildPlacement::ChooseUnit(buildnr, 2);
}

void BuildManagerRUS::BuildActivePrefab() {
    const NationalBankManager* bank = NationalBankManager::Instance;
    if (!BuildManager::Instance || !bank) return;
    const int item = BuildManager::Instance->ActivePrefabNumber;
    // Must precede the Entry call below, which does no bounds test. BuildUnit checks the template
    // and stock lists itself.
    if (!BuildPlacement::HasEntry(BuildCostDinars.size(), item, "BuildManagerRUS")) return;
    // A rate that is not a positive number would make every unit free or unpayable.
    if (!(bank->CurrencyRate > 0.f) || !std::isfinite(bank->CurrencyRate)) return;
    // A listed price of 500 at a rate of 2 costs 500 * 0.1 / 2 = 25 dinars; a higher rate makes
    // the unit cheaper.
    const float dinars = BuildPlacement::Entry(BuildCostDinars, item) * 0.1f / bank->CurrencyRate;
    const BuildPlacement::StockPrices price{BuildCostIron, BuildCostWood, BuildCostStone, BuildCostOil, BuildCostCloth};
    if (Object* built = BuildPlacement::BuildUnit(PrefabList, price, dinars, "BuildManagerRUS")) BuildObject = built;
}

void BuildManagerRUS::Describe(TypeInfo<BuildManagerRUS>& t) {
    using M = BuildManagerRUS;
    t.Field("PrefabList", &M::PrefabList)
        .Field("BuildCostDinars", &M::BuildCostDinars)
        .Field("BuildCostIron", &M::BuildCostIron)
        .Field("BuildCostWood", &M::BuildCostWood)
        .Field("BuildCostStone", &M::BuildCostStone)
        .Field("BuildCostOil", &M::BuildCostOil)
        .Field("BuildCostCloth", &M::BuildCostCloth);
    t.Method("BuildActivePrefab", &M::BuildActivePrefab);
}

REGISTER_COMPONENT(BuildManagerRUS);
