#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The Finnish side's unit menu builder: the unit chosen in BuildManager.ActivePrefabNumber built 1 m
// ahead of the player, facing his way, for its price in army stocks. No preview, no build records;
// the menu's buttons are elsewhere.
class BuildManagerGER : public Component {
public:
    static BuildManagerGER* Instance;          // published at scene start

    std::vector<TemplateRef> PrefabList;             // item n builds entry n - 1
    std::vector<float> BuildCostIron, BuildCostWood, BuildCostStone, BuildCostOil, BuildCostCloth;
    TemplateRef FactoryAxis;                         // the Finnish side's factory, defence item 23
    ObjectRef BuildObject;

    void OnStart() override;
    void OnDestroy() override;

    void SetBuildPrefab(int buildnr);
    void BuildActivePrefab();

    static void Describe(TypeInfo<BuildManagerGER>& t);
};
