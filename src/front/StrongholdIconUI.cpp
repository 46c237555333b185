/*
 * Turns a touch on a map icon into one of two orders. A waiting barrage request takes the touch
 * first, hands the stronghold's position to the artillery and ends there; otherwise the stronghold
 * is marked on the map and passed to the attack planner of the player's side. An airstrike target
 * choice in progress blocks both orders, Scud targeting only the second.
 */
#include "front/StrongholdIconUI.h"

#include "air/ScudManager.h"
#include "artillery/ArtilleryManager.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/UnionStrategyManager.h"
#include "frame/CameraManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/MapManager.h"
#include "frame/QuickTextUI.h"
#include "front/RadioManager.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Object.h"

void StrongholdIconUI::OnTouch() {
    const CameraManager* cameras = CameraManager::Instance;
    if (!Stronghold || !cameras || !cameras->CameraMap || !cameras->CameraMap->GetObject().ActiveInHierarchy()) return;
    RadioManager* radio = RadioManager::Instance;
    if (radio && radio->SelectAirstrikeTarget) return;
    if (radio && radio->SelectBarrageTarget) {
        // Cleared before anything else, so one request uses up one touch, even where no artillery
        // manager exists to receive the position.
        radio->SelectBarrageTarget = false;
        if (ArtilleryManager* marks = ArtilleryManager::Instance) {
            marks->PlayerMarkPos = Stronghold->GetTransform().Position();
            marks->PlayerMarkPosActive = true;
            marks->DelayMarkPosNullBarrage();
        }
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Artillery Barrage Starting!");
        if (GameMainUI::Instance) GameMainUI::Instance->MapButtonClick();
        return;
    }
    if (ScudManager::Instance && ScudManager::Instance->ScudMapTargettingOn) return;
    if (MapManager::Instance) MapManager::Instance->StrongholdMarked = Stronghold;
    // Without a game manager the player counts as the Union side.
    const bool soviet = !GameManager::Instance || GameManager::Instance->UnionFaction;
    if (soviet) {
        if (UnionStrategyManager::Instance) UnionStrategyManager::Instance->PlayerArmyAttackPlan(*Stronghold);
    } else if (ConfederacyStrategyManager::Instance) {
        ConfederacyStrategyManager::Instance->PlayerArmyAttackPlan(*Stronghold);
    }
}

void StrongholdIconUI::Describe(TypeInfo<StrongholdIconUI>& t) { t.Field("Stronghold", &StrongholdIconUI::Stronghold); }

REGISTER_COMPONENT(StrongholdIconUI);
