#include "front/StrongholdIconUI.h"

#include "air/ScudManager.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/UnionStrategyManager.h"
#include "frame/CameraManager.h"
#include "frame/GameManager.h"
#include "frame/MapManager.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Object.h"

void StrongholdIconUI::OnTouch() {
    const CameraManager* cameras = CameraManager::Instance;
    if (!Stronghold || !cameras || !cameras->CameraMap || !cameras->CameraMap->GetObject().ActiveInHierarchy()) return;
    // ... the radio's air-strike and barrage targeting take the touch first, once the field radio
    // stands.
    if (ScudManager::Instance && ScudManager::Instance->ScudMapTargettingOn) return;
    if (MapManager::Instance) MapManager::Instance->StrongholdMarked = Stronghold;
    const bool soviet = !GameManager::Instance || GameManager::Instance->UnionFaction;
    if (soviet) {
        if (UnionStrategyManager::Instance) UnionStrategyManager::Instance->PlayerArmyAttackPlan(*Stronghold);
    } else if (ConfederacyStrategyManager::Instance) {
        ConfederacyStrategyManager::Instance->PlayerArmyAttackPlan(*Stronghold);
    }
}

void StrongholdIconUI::Describe(TypeInfo<StrongholdIconUI>& t) { t.Field("Stronghold", &StrongholdIconUI::Stronghold); }

REGISTER_COMPONENT(StrongholdIconUI);
