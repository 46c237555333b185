#include "camp/BuildManagerAgro.h"

#include "camp/BuildPlacement.h"
#include "platform/Describe.h"

BuildManagerAgro* BuildManagerAgro::Instance = nullptr;

void BuildManagerAgro::OnCreate() { Instance = this; }

void BuildManagerAgro::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuildManagerAgro::SetBuildPrefab(int buildnr) {
    BuildPlacement::Choose(BuildObjectVisualizer, ActivePrefabNumber, buildnr, 4);
}

void BuildManagerAgro::BuildActivePrefab() {
    BuildPlacement::DropPreview(BuildObjectVisualizer);
    if (Object* built =
            BuildPlacement::BuildForDinars(PrefabList, BuildCostDinar, ActivePrefabNumber, "BuildManagerAgro"))
        BuildObject = built;
}

void BuildManagerAgro::Describe(TypeInfo<BuildManagerAgro>& t) {
    using M = BuildManagerAgro;
    t.Field("PrefabList", &M::PrefabList)
        .Field("PrefabListVisualizers", &M::PrefabListVisualizers)
        .Field("ActivePrefabNumber", &M::ActivePrefabNumber)
        .Field("BuildCostDinar", &M::BuildCostDinar);
    t.Method("BuildActivePrefab", &M::BuildActivePrefab);
}

REGISTER_COMPONENT(BuildManagerAgro);
