// The campaign save's stronghold keys read back: each marked point changes hands as on a capture
// the player did not see.
#include <string>
#include <vector>

#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "persistence/LoadManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Show.h"

namespace {

void LoadList(const std::vector<ObjectRef>& list, const std::string& prefix, int sector, bool toSide2) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Prefs::GetInt(prefix + std::to_string(i) + "Sec" + std::to_string(sector)) != 1) continue;
        StrongpointControl* point = list[i] ? list[i]->GetComponent<StrongpointControl>() : nullptr;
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
    StrongholdManager* registry = StrongholdManager::Instance;
    if (!registry || !WarManager::Instance || !GameManager::Instance) return;
    const int sector = WarManager::Instance->ActiveSector;
    const std::vector<ObjectRef>* side1 = registry->Strongholds(false, sector);
    const std::vector<ObjectRef>* side2 = registry->Strongholds(true, sector);
    if (!side1 || !side2) return;
    const std::string side = GameManager::Instance->UnionFaction ? "U" : "C";
    LoadList(*side1, side + "BaseF", sector, true);
    LoadList(*side2, side + "BaseR", sector, false);
    registry->Invoke("UpdateStrongholdCountUI", 1.f);
}
