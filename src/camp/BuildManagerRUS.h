#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The Soviet side's unit menu builder: the unit chosen in BuildManager.ActivePrefabNumber built 1 m
// ahead of the player, facing his way, for its price in army stocks and a tenth of its dinar price at the currency rate. No preview, no build records;
// the menu's buttons are elsewhere.
class BuildManagerRUS : public Component {
public:
    static BuildManagerRUS* Instance;          // published at scene start

    std::vector<TemplateRef> PrefabList;             // item n builds entry n - 1
    std::vector<float> BuildCostDinars;
    std::vector<float> BuildCostIron, BuildCostWood, BuildCostStone, BuildCostOil, BuildCostCloth;
    ObjectRef BuildObject;

    void OnStart() override;
    void OnDestroy() override;

    void SetBuildPrefab(int buildnr);
    void BuildActivePrefab();

    static void Describe(TypeInfo<BuildManagerRUS>& t);
};
