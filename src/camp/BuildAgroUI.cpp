#include "camp/BuildAgroUI.h"

#include "camp/BuildManagerAgro.h"
#include "camp/BuildUI.h"
#include "frame/QuickTextUI.h"
#include "government/MinistryOfAgriculture.h"
#include "government/NationalBankManager.h"
#include "nation/AgricultureManager.h"
#include "nation/FarmFieldControl.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Show.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "player/PlayerMotor.h"
#include "world/TerrainDetailMod.h"
#include "world/TerrainModManager.h"

namespace {

constexpr float FieldSpacingSqr = 2500.f;      // 50 m between two fields

Terrain* MainTerrain() { return TerrainModManager::Instance ? TerrainModManager::Instance->TerrainMain.Get() : nullptr; }

void SayInColour(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText(text);
}

void ClosePage() {
    if (BuildUI::Instance) Show(BuildUI::Instance->BuildAGROUI, false);
}

void BackToTheMenu() {
    if (BuildUI::Instance) BuildUI::Instance->BuildBackButtonClick();
}

} // namespace

void BuildAgroUI::ChooseItem(int item) {
    if (BuildManagerAgro::Instance) BuildManagerAgro::Instance->SetBuildPrefab(item);
    ClosePage();
}

void BuildAgroUI::BuildButtonOilClick1() { ChooseItem(1); }

void BuildAgroUI::BuildCollectiveFarmButtonClick() { ChooseItem(2); }

// A field is planted at once: its crop where he stands, its field object 1 m ahead.
void BuildAgroUI::PlantField(int layer, int item) {
    Terrain* ground = MainTerrain();
    const Object* player = PlayerMotor::Player.Get();
    BuildManagerAgro* builder = BuildManagerAgro::Instance;
    if (!ground || !player || !builder) return;
    if (layer >= ground->Data().DetailLayerCount()) {
        SayInColour("Climate too hot");
        return;
    }
    const Vector3 at = player->GetTransform().Position();
    if (const AgricultureManager* farming = AgricultureManager::Instance) {
        for (auto it = farming->FarmFields.rbegin(); it != farming->FarmFields.rend(); ++it) {
            if (!*it) continue;
            const Vector3 d = (*it)->GetTransform().Position() - at;
            if (glm::dot(d, d) < FieldSpacingSqr) {
                SayInColour("Field too close");
                return;
            }
        }
    }
    const auto index = static_cast<std::size_t>(item - 1);
    if (index >= builder->BuildCostDinar.size()) {
        Log::ProgrammingError("BuildAgroUI: no price for agriculture item ", item, " in BuildManagerAgro.BuildCostDinar");
        return;
    }
    const float dinars = NationalBankManager::Instance ? NationalBankManager::Instance->Dinars : 0.f;
    if (dinars < builder->BuildCostDinar[index]) {
        SayInColour("Need more Ðinars");
        return;
    }
    if (TerrainDetailMod* detail = TerrainDetailMod::Instance) detail->QuelmiraPlantField(at, layer, ground);
    builder->SetBuildPrefab(item);
    builder->BuildActivePrefab();
    if (MinistryOfAgriculture* ministry = MinistryOfAgriculture::Instance) ++ministry->FarmsWithoutWater;
}

void BuildAgroUI::PlantWheatfield() { PlantField(1, 3); }

void BuildAgroUI::PlantChickpeafield() { PlantField(2, 4); }

void BuildAgroUI::PlantMintfield() { PlantField(3, 5); }

// A tree needs its kind among the main terrain's trees; which kinds it has is its climate.
void BuildAgroUI::ChooseTree(int item, int kindsNeeded) {
    const Terrain* ground = MainTerrain();
    const int kinds = ground ? static_cast<int>(ground->Data().TreePrototypes().size()) : 0;
    if (kinds < kindsNeeded) {
        SayInColour("Climate too Hot");
    } else {
        if (BuildManagerAgro::Instance) BuildManagerAgro::Instance->SetBuildPrefab(item);
        ClosePage();
    }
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
