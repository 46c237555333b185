// The campaign save's stronghold flags read back: each marked point of the active sector changes
// hands as on a capture the player did not see.
#include <string>
#include <vector>

#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "persistence/LoadManager.h"
#include "persistence/SaveKeys.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Show.h"

namespace {

void Mark(const std::vector<ObjectRef>& list, bool soviet, bool finnishList, int sector, std::vector<ObjectRef>& marked) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && Prefs::GetInt(SaveKeys::Stronghold(soviet, finnishList, static_cast<int>(i), sector)) == 1)
            marked.push_back(list[i]);
}

void HandOver(const std::vector<ObjectRef>& marked, bool toSide2) {
    for (const ObjectRef& o : marked) {
        StrongpointControl* point = o ? o->GetComponent<StrongpointControl>() : nullptr;
        if (!point) continue;
        Show(point->SoldierFolder, false);
        if (toSide2) point->UnionControl();
        else point->ConfederateControl();
        // ... the winner's reinforcements at its camp follow here, with the garrisons' camp
        // reinforcements.
    }
}

} // namespace

void LoadManager::LoadStrongholds() {
    // Only this scene's strongholds: what an earlier restore of the run marked is gone with its scene.
    FinnishStrongholdsChangingFaction.clear();
    SovietStrongholdsChangingFaction.clear();
    StrongholdManager* registry = StrongholdManager::Instance;
    if (!registry || !WarManager::Instance || !GameManager::Instance) return;
    const int sector = WarManager::Instance->ActiveSector;
    const std::vector<ObjectRef>* side1 = SaveKeys::StrongholdSector(sector) ? registry->Strongholds(false, sector) : nullptr;
    const std::vector<ObjectRef>* side2 = SaveKeys::StrongholdSector(sector) ? registry->Strongholds(true, sector) : nullptr;
    if (side1 && side2) {
        const bool soviet = GameManager::Instance->UnionFaction;
        Mark(*side1, soviet, true, sector, FinnishStrongholdsChangingFaction);
        Mark(*side2, soviet, false, sector, SovietStrongholdsChangingFaction);
        HandOver(FinnishStrongholdsChangingFaction, true);
        HandOver(SovietStrongholdsChangingFaction, false);
    }
    registry->Invoke("UpdateStrongholdCountUI", 1.f);
}
