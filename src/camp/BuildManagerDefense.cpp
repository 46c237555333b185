/*
 * Shows a preview of the chosen defence item, builds it for dinars and keeps a record of each
 * build. SetBuildPrefab puts the preview in hand, Rotate turns it, and BuildActivePrefab replaces
 * it with the real object through BuildPlacement. LoadBuild takes the other way in and re-creates
 * a stored record without payment.
 */
#include "camp/BuildManagerDefense.h"

#include "camp/BuildManagerGER.h"
#include "camp/BuildPlacement.h"
#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"

BuildManagerDefense* BuildManagerDefense::Instance = nullptr;

void BuildManagerDefense::OnStart() { Instance = this; }

void BuildManagerDefense::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuildManagerDefense::SetBuildPrefab(int buildnr) {
    // Choose destroys the old preview first; storing the new one over it would leave the old
    // object in the scene with nothing pointing to it.
    BuildPlacement::Choose(BuildObjectVisualizer, ActivePrefabNumber, buildnr, 0);
    BuildObjectVisualizer = BuildPlacement::ShowPreview(PrefabListVisualizers, buildnr);
}

void BuildManagerDefense::Rotate() { BuildPlacement::TurnPreview(BuildObjectVisualizer); }

// A build short of dinars keeps the preview in hand. Item 23 is the factory, the Finnish side's own.
void BuildManagerDefense::BuildActivePrefab() {
    const bool finnish = GameManager::Instance && !GameManager::Instance->UnionFaction;
    // Only the template is swapped. Item 23 still needs its own entries in PrefabList and
    // BuildCostDinars, and an empty FactoryAxis builds nothing rather than falling back to the
    // list.
    const TemplateRef* factory =
        ActivePrefabNumber == 23 && finnish && BuildManagerGER::Instance ? &BuildManagerGER::Instance->FactoryAxis : nullptr;
    Object* built = BuildPlacement::BuildForDinars(PrefabList, BuildCostDinars, ActivePrefabNumber, "BuildManagerDefense",
                                                   {"Ðinars Needed", true}, factory);
    if (!built) return;
    BuildObject = built;
    BuildPlacement::Record(*built, ActivePrefabNumber, BuildTypeNr, BuildPos, BuildRot);
    BuildPlacement::DropPreview(BuildObjectVisualizer);
}

void BuildManagerDefense::LoadBuild(int buildcount, int activeprefabnumber) {
    (void)activeprefabnumber;      // the reader set ActivePrefabNumber to it
    Log::Write("LOADBUILD ATTEMPT :", ActivePrefabNumber);
    // The item comes from ActivePrefabNumber, so that must be set before the call. On failure
    // LoadBuildObject keeps its earlier value.
    if (Object* made = BuildPlacement::LoadRecord("UBuild", buildcount, PrefabList, ActivePrefabNumber,
                                                  "BuildManagerDefense"))
        LoadBuildObject = made;
}

void BuildManagerDefense::Describe(TypeInfo<BuildManagerDefense>& t) {
    using M = BuildManagerDefense;
    t.Field("PrefabList", &M::PrefabList)
        .Field("PrefabListVisualizers", &M::PrefabListVisualizers)
        .Field("ActivePrefabNumber", &M::ActivePrefabNumber)
        .Field("BuildCostDinars", &M::BuildCostDinars)
        .Field("SavedBuildCount", &M::SavedBuildCount);
    t.Method("Rotate", &M::Rotate)
        .Method("BuildActivePrefab", &M::BuildActivePrefab);
}

REGISTER_COMPONENT(BuildManagerDefense);
