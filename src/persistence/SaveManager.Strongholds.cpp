// The campaign save's stronghold keys: side prefix + "BaseF" or "BaseR" + index + "Sec" + sector.
#include <string>
#include <vector>

#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "persistence/SaveManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"

namespace {

// Every index gets its key, so a point won back since the last save is no longer marked lost.
void SaveStartList(const std::vector<ObjectRef>& list, const std::string& prefix, int sector) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const StrongpointControl* point = list[i] ? list[i]->GetComponent<StrongpointControl>() : nullptr;
        const bool changed = point && point->Faction != point->FactionStart;
        Prefs::SetInt(prefix + std::to_string(i) + "Sec" + std::to_string(sector), changed ? 1 : 0);
    }
}

} // namespace

void SaveManager::SaveStrongholds() {
    StrongholdManager* registry = StrongholdManager::Instance;
    if (!registry || !WarManager::Instance || !GameManager::Instance) return;
    const int sector = WarManager::Instance->ActiveSector;
    const std::vector<ObjectRef>* side1 = registry->StartStrongholds(false, sector);
    const std::vector<ObjectRef>* side2 = registry->StartStrongholds(true, sector);
    if (!side1 || !side2) return;                      // no start lists: a sector the save does not cover
    const std::string side = GameManager::Instance->UnionFaction ? "U" : "C";
    SaveStartList(*side1, side + "BaseF", sector);
    SaveStartList(*side2, side + "BaseR", sector);
}
