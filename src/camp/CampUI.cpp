/*
 * Fills the camp panel from the StrongpointControl on CampManager's active camp, which is looked
 * up anew on each call and not stored. Opening the panel writes the name, and each frame rewrites
 * the head count.
 */
#include "camp/CampUI.h"

#include <string>

#include "camp/CampManager.h"
#include "frame/GameManager.h"
#include "front/StrongpointControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace {

// Null when the manager, the active camp or its component is missing, so callers have one pointer
// to test.
const StrongpointControl* ActiveCamp() {
    const CampManager* camps = CampManager::Instance;
    return camps && camps->ActiveCamp ? camps->ActiveCamp->GetComponent<StrongpointControl>() : nullptr;
}

} // namespace

void CampUI::OnEnable() {
    const StrongpointControl* camp = ActiveCamp();
    if (Text* name = CampName.Get()) name->Value = camp ? camp->StrongholdName : std::string();
    // With a camp present, the count is left for OnFrame to write.
    if (Text* count = SoldierCount.Get(); count && !camp) count->Value.clear();
}

// A camp gone while the panel is open leaves nothing to count.
void CampUI::OnFrame() {
    const StrongpointControl* camp = ActiveCamp();
    Text* count = SoldierCount.Get();
    if (!count) return;
    if (!camp) {
        count->Value.clear();
        if (Text* name = CampName.Get()) name->Value.clear();
        return;
    }
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    const auto& men = soviet ? camp->UnionSoldiersNear : camp->ConfederateSoldiersNear;
    count->Value = "Soldiers: " + std::to_string(men.size());
}

void CampUI::Describe(TypeInfo<CampUI>& t) {
    t.Field("CampName", &CampUI::CampName).Field("SoldierCount", &CampUI::SoldierCount);
}

REGISTER_COMPONENT(CampUI);
