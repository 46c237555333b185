#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The agriculture menu's builder: the chosen item built 1 m ahead of the player for its listed dinar
// price. It shows no preview and keeps no build records; the menu's buttons are elsewhere.
class BuildManagerAgro : public Component {
public:
    static BuildManagerAgro* Instance;         // published at creation

    std::vector<TemplateRef> PrefabList;             // item n builds entry n - 1
    std::vector<TemplateRef> PrefabListVisualizers;
    int ActivePrefabNumber = 0;
    std::vector<float> BuildCostDinar;
    ObjectRef BuildObjectVisualizer, BuildObject;

    void OnCreate() override;
    void OnDestroy() override;

    void SetBuildPrefab(int buildnr);
    void BuildActivePrefab();

    static void Describe(TypeInfo<BuildManagerAgro>& t);
};
