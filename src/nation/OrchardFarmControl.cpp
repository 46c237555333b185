/*
 * Runs an orchard: a 4-second timer checks whether the player has come or gone, and the tree
 * counts feed the panel. CheckPlayerNear recounts on arrival, claims the manager's single
 * ActiveOrchardFarm slot and opens the panel, which reads the orchard back from that slot; on
 * leaving it closes the panel and frees the slot. Counting needs TerrainMain, which may turn up
 * after start, so SetTerrain is tried at start and again at each arrival.
 */
#include "nation/OrchardFarmControl.h"

#include "nation/AgricultureManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/OilInfrastructure.h"
#include "nation/OrchardFarmUI.h"
#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "platform/Transform.h"
#include "world/TerrainModManager.h"

void OrchardFarmControl::OnEnable() {
    // Enabling again could otherwise leave an earlier MainTimer running beside the new one.
    StopAllRoutines();
    StartRoutine("MainTimer");
}

void OrchardFarmControl::OnStart() {
    AgricultureManager* farms = AgricultureManager::Instance;
    if (farms && !economy::Contains(farms->OrchardFarms, this)) farms->OrchardFarms.emplace_back(this);
    if (!TerrainMain) {
        if (TerrainModManager::Instance && TerrainModManager::Instance->TerrainMain) SetTerrain();
        else Invoke("SetTerrain", 2.f);
    }
    // With no ground yet this count gives zeros; SetTerrain does not recount, so the numbers fill
    // in at the player's arrival or the next timed count.
    UpdateOrchard();
}

Routine OrchardFarmControl::MainTimer() {
    for (;;) {
        co_await Wait(4.f);
        CheckPlayerNear();
        UpdateTimer += 4;
        // The timer passes 40 at the eleventh check, 44 seconds after a reset. It keeps growing
        // while the player is beyond 200 m, so once it is past 40 the first check after he returns
        // recounts at once.
        if (UpdateTimer > 40 && OilInfrastructure::PlayerWithin(GetTransform().Position(), 200.f)) {
            UpdateTimer = 0;
            UpdateOrchard();
        }
    }
}

void OrchardFarmControl::SetTerrain() {
    if (!TerrainMain && TerrainModManager::Instance && TerrainModManager::Instance->TerrainMain)
        TerrainMain = TerrainModManager::Instance->TerrainMain;
}

void OrchardFarmControl::CheckPlayerNear() {
    AgricultureManager* farms = AgricultureManager::Instance;
    if (OilInfrastructure::PlayerWithin(GetTransform().Position(), 12.f)) {
        if (!PlayerNear) {
            PlayerNear = true;
            SetTerrain();
            // The recount comes before the panel opens, since the panel copies the counts as they
            // stand.
            UpdateOrchard();
        }
        if (!farms || farms->ActiveOrchardFarm) return;
        farms->ActiveOrchardFarm = Ref<OrchardFarmControl>(this);
        if (OrchardFarmUI* panel = OrchardFarmUI::Instance) panel->Open(true);
        return;
    }
    if (PlayerNear) {
        if (OrchardFarmUI* panel = OrchardFarmUI::Instance) panel->Open(false);
        if (farms && farms->ActiveOrchardFarm.Get() == this) farms->ActiveOrchardFarm = nullptr;
    }
    PlayerNear = false;
}

void OrchardFarmControl::UpdateOrchard() { CountTreesNear(GetTransform().Position(), 200.f, TerrainMain.Get()); }

void OrchardFarmControl::CountTreesNear(const Vector3& position, float range, const Terrain* terrain) {
    // Zeroed before the ground test, so a missing ground reads as no trees rather than old counts.
    OliveTreesNear = DatePalmsNear = AcaciaTreesNear = BananaPalmsNear = 0;
    if (!terrain) return;
    const TerrainData& data = terrain->Data();
    const Vector3 size = data.Size(), origin = terrain->Origin();
    const float reachSqr = range * range;
    for (const TreeInstance& tree : data.TreeInstances()) {
        if (tree.HeightScale <= 0.f) continue;   // felled: it keeps its place in the list, no height
        // Tree positions are fractions of the ground's size: 0.5 on a side of 1000 m lies 500 m
        // from the origin.
        const Vector3 at = tree.Position * size + origin;
        const Vector3 d = at - position;
        if (glm::dot(d, d) >= reachSqr) continue;
        // The main ground lists its tree kinds in this order.
        switch (tree.PrototypeIndex) {
        case 0: case 1: case 6: ++DatePalmsNear; break;
        case 2: case 3: ++AcaciaTreesNear; break;
        case 4: case 5: ++OliveTreesNear; break;
        case 7: ++BananaPalmsNear; break;
        default: break;
        }
    }
}

void OrchardFarmControl::Describe(TypeInfo<OrchardFarmControl>& t) {
    using O = OrchardFarmControl;
    t.Field("TerrainMain", &O::TerrainMain).Field("OliveTreesNear", &O::OliveTreesNear)
        .Field("DatePalmsNear", &O::DatePalmsNear).Field("AcaciaTreesNear", &O::AcaciaTreesNear)
        .Field("BananaPalmsNear", &O::BananaPalmsNear).Field("PlayerNear", &O::PlayerNear)
        .Field("UpdateTimer", &O::UpdateTimer);
    t.Method("CheckPlayerNear", &O::CheckPlayerNear).Method("UpdateOrchard", &O::UpdateOrchard)
        .Method("SetTerrain", &O::SetTerrain);
    t.Routine("MainTimer", &O::MainTimer);
}

REGISTER_COMPONENT(OrchardFarmControl);
