// The campaign save's stronghold flags of the active sector: side prefix + "BaseF" or "BaseR" +
// index + "Sec" + sector.
#include <string>
#include <vector>

#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"

namespace {

// Every index gets its key, so a point won back by its start owner since the last save is no
// longer marked lost.
void SaveStartList(const std::vector<ObjectRef>& list, bool soviet, bool finnishList, int sector) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const StrongpointControl* point = list[i] ? list[i]->GetComponent<StrongpointControl>() : nullptr;
        const bool changed = point && point->Faction != point->FactionStart;
        Prefs::SetInt(SaveKeys::Stronghold(soviet, finnishList, static_cast<int>(i), sector), changed ? 1 : 0);
    }
}

} // namespace

void SaveManager::SaveStrongholds() {
    StrongholdManager* registry = StrongholdManager::Instance;
    if (!registry || !WarManager::Instance || !GameManager::Instance) return;
    const int sector = WarManager::Instance->ActiveSector;
    if (!SaveKeys::StrongholdSector(sector)) return;
    const std::vector<ObjectRef>* side1 = registry->StartStrongholds(false, sector);
    const std::vector<ObjectRef>* side2 = registry->StartStrongholds(true, sector);
    if (!side1 || !side2) return;
    const bool soviet = GameManager::Instance->UnionFaction;
    SaveStartList(*side1, soviet, true, sector);
    SaveStartList(*side2, soviet, false, sector);
}
