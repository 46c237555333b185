/*
 * Turns the clicks of the agriculture page into item numbers for BuildManagerAgro. Farms go
 * through ChooseItem, which selects and closes the page, fields go through PlantField, and trees
 * go through ChooseTree, which first tests the terrain. The singletons are looked up on each
 * click, and a missing one just drops its part of the work.
 */
#include "camp/BuildAgroUI.h"

#include "camp/BuildManagerAgro.h"
#include "camp/BuildPlacement.h"
#include "camp/BuildUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "world/TerrainModManager.h"

namespace {

Terrain* MainTerrain() { return TerrainModManager::Instance ? TerrainModManager::Instance->TerrainMain.Get() : nullptr; }

void ClosePage() {
    if (BuildUI::Instance) Show(BuildUI::Instance->BuildAGROUI, false);
}

void BackToTheMenu() {
    if (BuildUI::Instance) BuildUI::Instance->BuildBackButtonClick();
}

} // namespace

// Unlike ChooseItem, this does not call ClosePage.
void BuildAgroUI::PlantField(int item) {
    if (BuildManagerAgro::Instance) BuildManagerAgro::Instance->PlantField(item);
}

void BuildAgroUI::ChooseItem(int item) {
    if (BuildManagerAgro::Instance) BuildManagerAgro::Instance->SetBuildPrefab(item);
    ClosePage();
}

void BuildAgroUI::BuildButtonOilClick1() { ChooseItem(1); }

void BuildAgroUI::BuildCollectiveFarmButtonClick() { ChooseItem(2); }

void BuildAgroUI::PlantWheatfield() { PlantField(3); }

void BuildAgroUI::PlantChickpeafield() { PlantField(4); }

void BuildAgroUI::PlantMintfield() { PlantField(5); }

// A tree needs its kind among the main terrain's trees; which kinds it has is its climate.
void BuildAgroUI::ChooseTree(int item, int kindsNeeded) {
    // The test compares a count, not the kinds themselves: a terrain with 4 tree kinds allows the
    // acacia (needs 4) and the palm (needs 1) but refuses the olive (needs 5) and the banana palm
    // (needs 8). Without a main terrain the count is 0, so each tree is refused.
    const Terrain* ground = MainTerrain();
    const int kinds = ground ? static_cast<int>(ground->Data().TreePrototypes().size()) : 0;
    if (kinds < kindsNeeded) {
        BuildPlacement::Say("Climate too Hot", true);
    } else {
        if (BuildManagerAgro::Instance) BuildManagerAgro::Instance->SetBuildPrefab(item);
        ClosePage();
    }
    // Reached after a refusal as well as after a choice.
    BackToTheMenu();
}

void BuildAgroUI::BuildPalmTree() { ChooseTree(7, 1); }

void BuildAgroUI::BuildOliveTree() { ChooseTree(8, 5); }

void BuildAgroUI::BuildBananaPalm() { ChooseTree(9, 8); }

void BuildAgroUI::BuildAcaciaTree() { ChooseTree(10, 4); }

void BuildAgroUI::Describe(TypeInfo<BuildAgroUI>& t) {
    t.Method("BuildButtonOilClick1", &BuildAgroUI::BuildButtonOilClick1)
        .Method("BuildCollectiveFarmButtonClick", &BuildAgroUI::BuildCollectiveFarmButtonClick)
        .Method("PlantWheatfield", &BuildAgroUI::PlantWheatfield)
        .Method("PlantChickpeafield", &BuildAgroUI::PlantChickpeafield)
        .Method("PlantMintfield", &BuildAgroUI::PlantMintfield)
        .Method("BuildPalmTree", &BuildAgroUI::BuildPalmTree)
        .Method("BuildOliveTree", &BuildAgroUI::BuildOliveTree)
        .Method("BuildBananaPalm", &BuildAgroUI::BuildBananaPalm)
        .Method("BuildAcaciaTree", &BuildAgroUI::BuildAcaciaTree);
}

REGISTER_COMPONENT(BuildAgroUI);
