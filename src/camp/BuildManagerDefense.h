#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// The defence menu's builder: the chosen item's preview carried 1 m ahead of the player, its build
// for its listed dinar price, and the build records the campaign save appends and re-creates. The
// menu's buttons and the save writer and reader are elsewhere.
class BuildManagerDefense : public Component {
public:
    static BuildManagerDefense* Instance;      // published at scene start

    std::vector<TemplateRef> PrefabList;             // item n builds entry n - 1
    std::vector<TemplateRef> PrefabListVisualizers;  // item n's preview; an empty entry shows none
    int ActivePrefabNumber = 0;
    std::vector<float> BuildCostDinars;
    ObjectRef BuildObjectVisualizer, BuildObject, LoadBuildObject;
    std::vector<int> BuildTypeNr;                    // records of this run not stored yet
    std::vector<Vector3> BuildPos, BuildRot;
    int SavedBuildCount = 0;

    void OnStart() override;
    void OnDestroy() override;

    void SetBuildPrefab(int buildnr);
    void Rotate();
    void BuildActivePrefab();
    void LoadBuild(int buildcount, int activeprefabnumber);

    static void Describe(TypeInfo<BuildManagerDefense>& t);
};
