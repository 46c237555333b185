// The campaign save's stronghold flags read back: each marked point of the active sector changes
// hands as on a capture the player did not see, and its new owner's camp reinforcement holds it.
#include <string>
#include <vector>

#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "persistence/LoadManager.h"
#include "persistence/SaveKeys.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Show.h"

namespace {

void Mark(const std::vector<ObjectRef>& list, bool soviet, bool finnishList, int sector, std::vector<ObjectRef>& marked) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && Prefs::GetInt(SaveKeys::Stronghold(soviet, finnishList, static_cast<int>(i), sector)) == 1)
            marked.push_back(list[i]);
}

// The scene's own garrison goes first, so the point's men are the reinforcement alone.
void HandOver(const std::vector<ObjectRef>& marked, bool toSide2) {
    for (const ObjectRef& o : marked) {
        StrongpointControl* point = o ? o->GetComponent<StrongpointControl>() : nullptr;
        if (!point) continue;
        Show(point->SoldierFolder, false);
        if (toSide2) {
            point->UnionControl();
            point->SpawnUnionReinforcementsAtCamp();
        } else {
            point->ConfederateControl();
            point->SpawnConfederateReinforcementsAtCamp();
        }
    }
}

} // namespace

void LoadManager::LoadStrongholds() {
    // Asked again in the same scene, it would hand the points over and garrison them again.
    if (strongholdScene == SceneNow()) {
        Log::Write("LoadManager: this scene's strongholds are restored already");
        return;
    }
    if (!StrongholdManager::Instance || !WarManager::Instance || !GameManager::Instance) return;
    // At the start his sensor has not yet met the zone of the sector he stands in: that is the
    // sector stored when he last walked into one, where his saved place lies. The points must
    // change hands now, before anyone in them is counted.
    WarManager& war = *WarManager::Instance;
    if (war.ActiveSector == 0) {
        const int stored = Prefs::GetInt("ActiveSector");
        if (stored >= 1 && stored <= 12) war.ActiveSector = stored;
    }
    HandOverMarkedStrongholds();
}

void LoadManager::HandOverMarkedStrongholds() {
    strongholdScene = SceneNow();
    StrongholdManager& registry = *StrongholdManager::Instance;
    // Only this scene's strongholds: what an earlier restore of the run marked is gone with its scene.
    FinnishStrongholdsChangingFaction.clear();
    SovietStrongholdsChangingFaction.clear();
    const int sector = WarManager::Instance->ActiveSector;
    const std::vector<ObjectRef>* side1 = SaveKeys::StrongholdSector(sector) ? registry.Strongholds(false, sector) : nullptr;
    const std::vector<ObjectRef>* side2 = SaveKeys::StrongholdSector(sector) ? registry.Strongholds(true, sector) : nullptr;
    if (side1 && side2) {
        const bool soviet = GameManager::Instance->UnionFaction;
        Mark(*side1, soviet, true, sector, FinnishStrongholdsChangingFaction);
        Mark(*side2, soviet, false, sector, SovietStrongholdsChangingFaction);
        HandOver(FinnishStrongholdsChangingFaction, true);
        HandOver(SovietStrongholdsChangingFaction, false);
    }
    registry.Invoke("UpdateStrongholdCountUI", 1.f);
}
