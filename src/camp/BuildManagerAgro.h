#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The agriculture menu's builder: the farms built 1 m ahead of the player, the crop fields planted
// where he stands after their climate, spacing and price checks, and trees planted where he stands,
// each for its listed dinar price. It shows no preview and keeps no build records; the menu's
// buttons are elsewhere.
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
    // Items 3 to 5 plant through the field's own checks, whoever asks.
    void BuildActivePrefab();
    // Field item 3, 4 or 5 (wheat, chickpea, mint: crop layers 1 to 3) where the player stands.
    void PlantField(int item);

    static void Describe(TypeInfo<BuildManagerAgro>& t);

private:
    void Place(int item);
};
