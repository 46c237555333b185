#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// The oil and water menu's builder: the chosen item's preview carried 1 m ahead of the player, its build
// for its listed dinar price, and the build records the campaign save appends and re-creates. The
// menu's buttons and the save writer and reader are elsewhere.
class BuildManagerOil : public Component {
public:
    static BuildManagerOil* Instance;      // published at creation

    std::vector<TemplateRef> PrefabList;             // item n builds entry n - 1
    std::vector<TemplateRef> PrefabListVisualizers;  // item n's preview; an empty entry shows none
    int ActivePrefabNumber = 0;
    std::vector<float> BuildCostDinar;
    ObjectRef BuildObjectVisualizer, BuildObject, LoadBuildObject;
    std::vector<int> OilBuildTypeNr;                    // records of this run not stored yet
    std::vector<Vector3> OilBuildPos, OilBuildRot;
    int SavedOilBuildCount = 0;

    void OnCreate() override;
    void OnDestroy() override;

    void SetBuildPrefab(int buildnr);
    void Rotate();
    void BuildActivePrefab();
    void LoadBuild(int buildcount, int activeprefabnumber);

    static void Describe(TypeInfo<BuildManagerOil>& t);
};
