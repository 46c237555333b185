#include "naval/NavyManager.h"

#include <string>

#include "frame/GameMainUI.h"
#include "platform/Describe.h"
#include "platform/Text.h"

NavyManager* NavyManager::Instance = nullptr;

void NavyManager::OnCreate() { Instance = this; }

void NavyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NavyManager::UpdateNavyCounterUI() {
    GameMainUI* hud = GameMainUI::Instance;
    if (!hud) return;
    if (hud->ConfederateShipsLeft) hud->ConfederateShipsLeft->Value = std::to_string(ConfederateShipsLeft);
    if (hud->UnionShipsLeft) hud->UnionShipsLeft->Value = std::to_string(UnionShipsLeft);
}

void NavyManager::Describe(TypeInfo<NavyManager>& t) {
    using C = NavyManager;
    t.Field("IroncladsCSN", &C::IroncladsCSN)
        .Field("IroncladsUnion", &C::IroncladsUnion)
        .Field("SteamerGunboatsCSN", &C::SteamerGunboatsCSN)
        .Field("SteamerGunboatsUnion", &C::SteamerGunboatsUnion)
        .Field("TorpedoBoatsCSN", &C::TorpedoBoatsCSN)
        .Field("TorpedoBoatsUnion", &C::TorpedoBoatsUnion)
        .Field("GunboatsCSN", &C::GunboatsCSN)
        .Field("GunboatsUnion", &C::GunboatsUnion)
        .Field("MortarSchoonersCSN", &C::MortarSchoonersCSN)
        .Field("MortarSchoonersUnion", &C::MortarSchoonersUnion)
        .Field("MortarBargesCSN", &C::MortarBargesCSN)
        .Field("MortarBargesUnion", &C::MortarBargesUnion)
        .Field("TransportsCSN", &C::TransportsCSN)
        .Field("TransportsUnion", &C::TransportsUnion)
        .Field("SloopOfWarsUnion", &C::SloopOfWarsUnion)
        .Field("ConfederateShipsLeft", &C::ConfederateShipsLeft)
        .Field("UnionShipsLeft", &C::UnionShipsLeft)
        .Field("ShipsLostTotalCSN", &C::ShipsLostTotalCSN)
        .Field("ShipsLostTotalUnion", &C::ShipsLostTotalUnion)
        .Field("ListIroncladsCSN", &C::ListIroncladsCSN)
        .Field("Flagships", &C::Flagships)
        .Field("RubbleWoodPrefab", &C::RubbleWoodPrefab)
        .Field("RubbleIronPrefab", &C::RubbleIronPrefab);
    t.Method("UpdateNavyCounterUI", &C::UpdateNavyCounterUI);
}

REGISTER_COMPONENT(NavyManager);
