/*
 * Polls the player's distance once a second and, when he is in reach, refills the launcher and
 * swaps the tool menu's button. The refill depends on PlayerTools and the swap on the HUD, so
 * either works without the other.
 */
#include "player/PanzerschreckSupplyControl.h"

#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"

namespace {
constexpr float CheckPeriod = 1.f;             // seconds
constexpr float ReachSquared = 4.f;            // 2 m
constexpr int FullLoad = 3;
} // namespace

void PanzerschreckSupplyControl::OnStart() { StartRoutine("MainTimer"); }

Routine PanzerschreckSupplyControl::MainTimer() {
    for (;;) {
        co_await Wait(CheckPeriod);
        CheckPlayerNear();
    }
}

void PanzerschreckSupplyControl::CheckPlayerNear() {
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    // Squared distance: exactly 2 m gives 4 and is already out of reach.
    if (glm::dot(d, d) >= ReachSquared) {
        PlayerNear = false;
        return;
    }
    PlayerNear = true;
    // The load is set to three, not added to: with one rocket left he gets two. A full load skips
    // the message too.
    if (PlayerTools* tools = PlayerTools::Instance; tools && tools->PanzerschreckAmmo <= FullLoad - 1) {
        tools->PanzerschreckAmmo = FullLoad;
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("RPzB54 Supplied");
    }
    GameMainUI* hud = GameMainUI::Instance;
    // Once the launcher's button is showing, later checks leave the menu alone.
    if (!hud || Shown(hud->PanzerschreckRPzB54Button)) return;
    Show(hud->PanzerschreckRPzB54Button, true);
    Show(hud->PanzerfaustButton, false);
}

void PanzerschreckSupplyControl::Describe(TypeInfo<PanzerschreckSupplyControl>& t) {
    t.Field("PlayerNear", &PanzerschreckSupplyControl::PlayerNear);
    t.Method("CheckPlayerNear", &PanzerschreckSupplyControl::CheckPlayerNear);
    t.Routine("MainTimer", &PanzerschreckSupplyControl::MainTimer);
}

REGISTER_COMPONENT(PanzerschreckSupplyControl);
