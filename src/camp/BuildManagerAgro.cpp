/*
 * Turns the chosen agriculture item into a building, a crop field or a tree and charges its dinar
 * price. SetBuildPrefab stores the choice, then BuildActivePrefab sends items 3 to 5 to PlantField
 * and the rest straight to Place. PlantField runs its own checks, lays the crop and calls Place
 * for the field object, so dinars are taken only on the path through Place.
 */
#include "camp/BuildManagerAgro.h"

#include "camp/BuildPlacement.h"
#include "government/MinistryOfAgriculture.h"
#include "government/NationalBankManager.h"
#include "nation/AgricultureManager.h"
#include "nation/FarmFieldControl.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "player/PlayerMotor.h"
#include "world/TerrainDetailMod.h"
#include "world/TerrainModManager.h"

BuildManagerAgro* BuildManagerAgro::Instance = nullptr;

namespace {

// Kept squared so that PlantField can compare it with a dot product and needs no square root.
constexpr float FieldSpacingSqr = 2500.f;      // 50 m between two fields

Terrain* MainTerrain() { return TerrainModManager::Instance ? TerrainModManager::Instance->TerrainMain.Get() : nullptr; }

// Without a bank the treasury counts as empty, so any positive price is refused.
float Dinars() { return NationalBankManager::Instance ? NationalBankManager::Instance->Dinars : 0.f; }

// A tree item's two kinds, the second drawn half the time; a terrain that lacks the drawn kind
// gets the other.
int TreeKind(int item, int kinds) {
    // With 5 kinds, item 8 drawing 5 falls back to 4. With 4 kinds, drawing 4 returns 5, so the
    // result can still be out of range and the caller has to test it.
    int first = 0, second = 1;
    switch (item) {
    case 7: first = 0, second = 1; break;
    case 8: first = 4, second = 5; break;
    case 9: first = 7, second = 7; break;
    default: first = 3, second = 2; break;
    }
    const int drawn = Random::Value() < 0.5f ? first : second;
    if (drawn < kinds) return drawn;
    return drawn == first ? second : first;
}

} // namespace

void BuildManagerAgro::OnCreate() { Instance = this; }

void BuildManagerAgro::OnDestroy() {
    // If a newer instance has taken over the pointer, the older one must not clear it on its way
    // out.
    if (Instance == this) Instance = nullptr;
}

void BuildManagerAgro::SetBuildPrefab(int buildnr) {
    BuildPlacement::Choose(BuildObjectVisualizer, ActivePrefabNumber, buildnr, 4);
}

void BuildManagerAgro::BuildActivePrefab() {
    BuildPlacement::DropPreview(BuildObjectVisualizer);
    if (ActivePrefabNumber >= 3 && ActivePrefabNumber <= 5) {
        PlantField(ActivePrefabNumber);
        return;
    }
    Place(ActivePrefabNumber);
}

void BuildManagerAgro::Place(int item) {
    // Comes before both branches because Entry reads the price list without a bounds test.
    if (!BuildPlacement::HasEntry(BuildCostDinar.size(), item, "BuildManagerAgro")) return;
    if (item <= 6) {
        if (Object* built = BuildPlacement::BuildForDinars(PrefabList, BuildCostDinar, item, "BuildManagerAgro",
                                                           {"Need more Dinars!", false}))
            BuildObject = built;
        return;
    }
    NationalBankManager* bank = NationalBankManager::Instance;
    const float price = BuildPlacement::Entry(BuildCostDinar, item);
    if (!bank || bank->Dinars < price) {
        BuildPlacement::Say("Need more Dinars!");
        return;
    }
    Terrain* ground = MainTerrain();
    const Object* player = PlayerMotor::Player.Get();
    // Trees are items 7 to 10. A higher item that has a price ends here uncharged, as does a call
    // with no terrain or player.
    if (!ground || !player || item > 10) return;
    const int kinds = static_cast<int>(ground->Data().TreePrototypes().size());
    const int kind = TreeKind(item, kinds);
    // The climate check chose the item; a terrain that has since lost the kind plants nothing.
    if (kind >= kinds) return;
    TerrainModManager::Instance->PlantTree(player->GetTransform().Position(), kind, ground);
    // Charged last, so each early return above leaves the treasury untouched.
    bank->Dinars -= price;
}

// A field is planted at once: its crop where he stands, its field object 1 m ahead.
void BuildManagerAgro::PlantField(int item) {
    // Items 3, 4 and 5 give layers 1, 2 and 3. A terrain with three detail layers has indices 0 to
    // 2, so item 5 is refused below while 3 and 4 pass.
    const int layer = item - 2;
    Terrain* ground = MainTerrain();
    const Object* player = PlayerMotor::Player.Get();
    if (!ground || !player || item < 3 || item > 5) return;
    if (layer >= ground->Data().DetailLayerCount()) {
        BuildPlacement::Say("Climate too hot", true);
        return;
    }
    const Vector3 at = player->GetTransform().Position();
    if (const AgricultureManager* farming = AgricultureManager::Instance) {
        for (auto it = farming->FarmFields.rbegin(); it != farming->FarmFields.rend(); ++it) {
            if (!*it) continue;
            const Vector3 d = (*it)->GetTransform().Position() - at;
            // The distance includes the height difference. A field 30 m and 40 m away along the
            // two ground axes gives 900 + 1600 = 2500, which is not below the limit, so exactly 50
            // m is allowed.
            if (glm::dot(d, d) < FieldSpacingSqr) {
                BuildPlacement::Say("Field too close", true);
                return;
            }
        }
    }
    const auto index = static_cast<std::size_t>(item - 1);
    if (index >= BuildCostDinar.size()) {
        Log::ProgrammingError("BuildManagerAgro: no price for agriculture item ", item, " in BuildCostDinar");
        return;
    }
    // Place tests the price again and charges it, but the crop goes down before Place runs, so a
    // shortage has to be caught here.
    if (Dinars() < BuildCostDinar[index]) {
        BuildPlacement::Say("Need more Ðinars", true);
        return;
    }
    if (TerrainDetailMod* detail = TerrainDetailMod::Instance) detail->QuelmiraPlantField(at, layer, ground);
    SetBuildPrefab(item);
    Place(item);
    if (MinistryOfAgriculture* ministry = MinistryOfAgriculture::Instance) ++ministry->FarmsWithoutWater;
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
