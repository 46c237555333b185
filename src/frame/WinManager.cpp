/*
 * Decides whether the active sector is won or lost. Once a second MainTimer has the deaths and
 * strongholds of both sides blended into WinValue, where high favours the Union and low the
 * Confederates, and then compares it with the limits from the player's side. The outcome goes
 * through Decide, which sets SectorWon; that flag stops further evaluation and a second decision.
 * The result screens belong to WinUI and are merely switched on here.
 */
#include "frame/WinManager.h"

#include <algorithm>
#include <vector>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "frame/WinUI.h"
#include "front/StrongholdManager.h"
#include "front/WarManager.h"
#include "platform/Describe.h"
#include "platform/Slider.h"

namespace {

// Hands out a pointer to the list, null without a manager; callers have to tell null from an empty
// list, which means that the side holds nothing.
const std::vector<ObjectRef>* Strongholds(bool unionSide, int sector) {
    StrongholdManager* manager = StrongholdManager::Instance;
    return manager ? manager->Strongholds(unionSide, sector) : nullptr;
}


} // namespace

void WinManager::OnStart() {
    if (!WinLooseBar) return;
    // The bar spans the same limits that WinConditionCheck tests, so a bar at either end means a
    // decided sector.
    WinLooseBar->Min = MinValue;
    WinLooseBar->Max = MaxValue;
}

Routine WinManager::MainTimer() {
    co_await Wait(1.f);
    for (;;) {
        // The loop goes on after a decision and just skips the work, so evaluation resumes if
        // SectorWon is cleared.
        if (!SectorWon) {
            UpdateWinLooseBar();
            WinConditionCheck();
        }
        co_await Wait(1.f);
    }
}

void WinManager::UpdateWinLooseBar() {
    const WarManager* war = WarManager::Instance;
    if (!war) return;
    const int sector = war->ActiveSector;
    const float dc = static_cast<float>(WarManager::DeathsIn(war->ConfederateSectorDeaths, sector));
    const float du = static_cast<float>(WarManager::DeathsIn(war->UnionSectorDeaths, sector));
    // The constants start the value at 50 / 100 = 0.5 and soften the first losses: 100 Confederate
    // deaths against none give 150 / 200 = 0.75, the reverse 50 / 200 = 0.25. They also rule out a
    // division by zero.
    TroopWinValue = (dc + 50.f) / (dc + 100.f + du);

    // Outside the twelve sectors the counts keep their last values.
    const auto* confederate = Strongholds(false, sector);
    const auto* soviet = Strongholds(true, sector);
    if (confederate && soviet) {
        StrongholdCountCSA = static_cast<float>(confederate->size());
        StrongholdCountUnion = static_cast<float>(soviet->size());
    }
    // No stronghold on either side is an even share, not a value the bar could not show.
    const float held = StrongholdCountUnion + StrongholdCountCSA;
    StrongholdWinValue = held > 0.f ? std::clamp(StrongholdCountUnion / held, 0.f, 1.f) : 0.5f;

    // Both halves weigh the same: with even losses and all strongholds in Union hands the result
    // is (0.5 + 1) / 2 = 0.75.
    WinValue = (TroopWinValue + StrongholdWinValue) * 0.5f;
    if (WinLooseBar) WinLooseBar->SetValue(WinValue);
}

void WinManager::WinConditionCheck() {
    const GameManager* gm = GameManager::Instance;
    const WarManager* war = WarManager::Instance;
    if (!gm || !war) return;
    const float v = WinValue;
    const int sector = war->ActiveSector;
    // Taking every enemy stronghold decides only in sectors 1 to 10.
    const auto enemyHoldsNone = [&](bool enemyIsUnion) {
        if (sector < 1 || sector > 10) return false;
        const auto* enemy = Strongholds(enemyIsUnion, sector);
        // A missing list is no victory; only a list that exists and is empty counts as the enemy
        // having lost everything.
        return enemy && enemy->empty();
    };
    // The same value is read in opposite directions: MaxValue is a victory for a Union player and
    // a loss for a Confederate one. The limits come before the strongholds, so a check reports one
    // outcome at most.
    if (gm->UnionFaction) {
        if (v >= MaxValue) UnionVictory();
        else if (v <= MinValue) UnionLoss();
        else if (enemyHoldsNone(false)) UnionVictory();
    } else {
        if (v <= MinValue) ConfederateVictory();
        else if (v >= MaxValue) ConfederateLoss();
        else if (enemyHoldsNone(true)) ConfederateVictory();
    }
}

void WinManager::ConfederateVictory() { Decide(false, true); }
void WinManager::UnionVictory() { Decide(true, true); }
void WinManager::ConfederateLoss() { Decide(false, false); }
void WinManager::UnionLoss() { Decide(true, false); }

void WinManager::Decide(bool unionSide, bool victory) {
    // The outcome methods can also be called by name, past the test in MainTimer; without this
    // guard a second call would update the statistics again.
    if (SectorWon) return;
    WinUI* result = WinUI::Instance;
    if (result) result->UpdateWinStats(victory);
    // The banner appears at once and the full screen a second later. Invoke finds the method by
    // its text, so these names must match those registered in Describe.
    Invoke(unionSide ? "WinLossScreenOnUnion" : "WinLossScreenOnCSA", 1.f);
    if (result) {
        const ObjectRef& banner = unionSide ? (victory ? result->VictoryScreenUnion : result->LossScreenUnion)
                                            : (victory ? result->VictoryScreenCSA : result->LossScreenCSA);
        if (banner) banner->SetActive(true);
    }
    if (const GameMainUI* hud = GameMainUI::Instance; hud && hud->GameUI) hud->GameUI->SetActive(false);
    SectorWon = true;
    // The sound is optional: by now the sector is decided, with or without the audio objects.
    if (SoundSources2D::Instance && SoundClips::Instance) {
        const SoundClips& clips = *SoundClips::Instance;
        SoundSources2D::Instance->PlaySound(victory ? clips.BugleRallyByPlatoon : clips.BugleInRetreat, 0.7f, 1.f);
    }
}

void WinManager::WinLossScreenOnCSA() {
    // WinUI is looked up afresh because this runs a second after the decision, when it may be
    // gone.
    if (WinUI::Instance && WinUI::Instance->WinLossScreenCSA) WinUI::Instance->WinLossScreenCSA->SetActive(true);
}

void WinManager::WinLossScreenOnUnion() {
    if (WinUI::Instance && WinUI::Instance->WinLossScreenUnion) WinUI::Instance->WinLossScreenUnion->SetActive(true);
}

void WinManager::Describe(TypeInfo<WinManager>& t) {
    t.Field("WinLooseBar", &WinManager::WinLooseBar)
        .Field("TroopWinValue", &WinManager::TroopWinValue)
        .Field("StrongholdWinValue", &WinManager::StrongholdWinValue)
        .Field("WinValue", &WinManager::WinValue)
        .Field("MinValue", &WinManager::MinValue)
        .Field("MaxValue", &WinManager::MaxValue)
        .Field("SectorWon", &WinManager::SectorWon)
        .Field("StrongholdCountCSA", &WinManager::StrongholdCountCSA)
        .Field("StrongholdCountUnion", &WinManager::StrongholdCountUnion);
    // Holds the two screen methods that Decide invokes by name; dropping or renaming them here
    // would break the delayed screens without a compile error.
    t.Method("UpdateWinLooseBar", &WinManager::UpdateWinLooseBar)
        .Method("WinConditionCheck", &WinManager::WinConditionCheck)
        .Method("ConfederateVictory", &WinManager::ConfederateVictory)
        .Method("UnionVictory", &WinManager::UnionVictory)
        .Method("ConfederateLoss", &WinManager::ConfederateLoss)
        .Method("UnionLoss", &WinManager::UnionLoss)
        .Method("WinLossScreenOnCSA", &WinManager::WinLossScreenOnCSA)
        .Method("WinLossScreenOnUnion", &WinManager::WinLossScreenOnUnion);
    t.Routine("MainTimer", &WinManager::MainTimer);
}

REGISTER_COMPONENT(WinManager);
