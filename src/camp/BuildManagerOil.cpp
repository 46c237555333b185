/*
 * Previews, builds and records oil and water installations for dinars. SetBuildPrefab shows the
 * preview, Rotate turns it, and BuildActivePrefab removes it, pays, builds and appends a record.
 * LoadBuild re-creates a stored record free of charge.
 */
#include "camp/BuildManagerOil.h"

#include "camp/BuildPlacement.h"
#include "platform/Describe.h"
#include "platform/Log.h"

BuildManagerOil* BuildManagerOil::Instance = nullptr;

void BuildManagerOil::OnCreate() { Instance = this; }

void BuildManagerOil::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuildManagerOil::SetBuildPrefab(int buildnr) {
    // Build type 3 marks the choice as this builder's in the shared BuildManager. The item number
    // is stored unchecked; its range is tested when it is built.
    BuildPlacement::Choose(BuildObjectVisualizer, ActivePrefabNumber, buildnr, 3);
    BuildObjectVisualizer = BuildPlacement::ShowPreview(PrefabListVisualizers, buildnr);
}

void BuildManagerOil::Rotate() { BuildPlacement::TurnPreview(BuildObjectVisualizer); }

// The preview goes first, whether or not the treasury can pay.
void BuildManagerOil::BuildActivePrefab() {
    // ActivePrefabNumber survives a refused build, so a second call can still build the same item,
    // though with no preview in hand.
    BuildPlacement::DropPreview(BuildObjectVisualizer);
    Object* built = BuildPlacement::BuildForDinars(PrefabList, BuildCostDinar, ActivePrefabNumber, "BuildManagerOil",
                                                   {"Need more Dinars!", false});
    if (!built) return;
    BuildObject = built;
    // Reached only after a paid build, so the three record lists hold no failed attempts.
    BuildPlacement::Record(*built, ActivePrefabNumber, OilBuildTypeNr, OilBuildPos, OilBuildRot);
}

// Entry n - 1: the template the build used.
void BuildManagerOil::LoadBuild(int buildcount, int activeprefabnumber) {
    (void)activeprefabnumber;      // the reader set ActivePrefabNumber to it
    Log::Write("LOAD OilBUILD ATTEMPT :", ActivePrefabNumber);
    if (Object* made = BuildPlacement::LoadRecord("UOilBuild", buildcount, PrefabList, ActivePrefabNumber,
                                                  "BuildManagerOil"))
        LoadBuildObject = made;
}

void BuildManagerOil::Describe(TypeInfo<BuildManagerOil>& t) {
    using M = BuildManagerOil;
    t.Field("PrefabList", &M::PrefabList)
        .Field("PrefabListVisualizers", &M::PrefabListVisualizers)
        .Field("ActivePrefabNumber", &M::ActivePrefabNumber)
        .Field("BuildCostDinar", &M::BuildCostDinar)
        .Field("SavedOilBuildCount", &M::SavedOilBuildCount);
    t.Method("Rotate", &M::Rotate)
        .Method("BuildActivePrefab", &M::BuildActivePrefab);
}

REGISTER_COMPONENT(BuildManagerOil);
