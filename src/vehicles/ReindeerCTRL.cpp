/*
 * Polls the distance between player and reindeer and acts on three ranges, kept as squares so that
 * no root is needed. A meal at a dead reindeer comes first and ends the switch for good. Otherwise
 * the check stops the motor when the player leaves the middle range, then sets the reindeer active
 * or inactive by the outer one.
 */
#include "vehicles/ReindeerCTRL.h"

#include <algorithm>

#include "camp/ResManager.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "vehicles/ReindeerControl.h"
#include "vehicles/ReindeerMotor.h"

namespace {
constexpr float CheckWait = 6.f;
constexpr float NearSqr = 900.f;               // 30 m
constexpr float MeatReachSqr = 9.f;            // 3 m
} // namespace

void ReindeerCTRL::OnEnable() {
    // A second loop would double the checks after each reactivation.
    StopAllRoutines();
    StartRoutine("CheckPlayerNearTimer");
}

Routine ReindeerCTRL::CheckPlayerNearTimer() {
    for (;;) {
        co_await Wait(CheckWait);
        CheckPlayerNear();
    }
}

void ReindeerCTRL::CheckPlayerNear() {
    Object* deer = Reindeer.Get();
    if (!deer) return;                         // gone: nothing left to switch
    const Vector3 d = deer->GetTransform().Position() - PlayerMotor::PlayerPos;
    DistanceToPlayerSqr = glm::dot(d, d);
    ReindeerControl* sheet = RefReindeerControl.Get();
    if (DistanceToPlayerSqr < NearSqr) {
        NearPlayer = true;
        if (sheet && sheet->Dead && DistanceToPlayerSqr < MeatReachSqr && sheet->Meat > 0) {
            GiveMeat(*sheet);
            // GiveMeat has destroyed this switch's object, so the check must not go on to switch
            // the reindeer.
            return;
        }
    } else {
        // Stops the motor once, on the way out; later checks beyond 30 m leave it alone.
        if (NearPlayer)
            if (ReindeerMotor* motor = RefReindeerMotor.Get()) motor->Deactivate();
        NearPlayer = false;
    }
    // The flag limits SetActive to real crossings. Exactly 500 m counts as outside.
    if (Disabled && DistanceToPlayerSqr < DisableRangeSqr) EnableReindeer();
    else if (!Disabled && DistanceToPlayerSqr >= DisableRangeSqr) DisableReindeer();
}

void ReindeerCTRL::GiveMeat(ReindeerControl& sheet) {
    // Kept in a local, as the sheet is emptied before the end.
    const int meat = sheet.Meat;
    if (ResManager* res = ResManager::Instance) res->Meat += static_cast<float>(meat);
    if (QuickTextUI* text = QuickTextUI::Instance) text->SetColorText("Meat: " + std::to_string(meat));
    sheet.Meat = 0;
    // Health of 60 becomes 80, while 61 gets nothing.
    if (PlayerStats* stats = PlayerStats::Instance; stats && stats->Health <= 60) {
        stats->Health += 20;
        stats->HealthBoost = true;
        stats->HealthUpdate();
    }
    // The clamp caps the gain: 0.5 becomes 0.75, but 0.9 stops at 1.
    if (PlayerMotor* player = PlayerMotor::Instance)
        player->PlayerTemperatureFactor = std::clamp(player->PlayerTemperatureFactor + 0.25f, 0.25f, 1.f);
    // Destroys the switch, not the reindeer: the corpse is left to its own timed removal.
    Destroy(&GetObject());
}

void ReindeerCTRL::EnableReindeer() {
    Disabled = false;
    if (Object* deer = Reindeer.Get()) deer->SetActive(true);
}

void ReindeerCTRL::DisableReindeer() {
    Disabled = true;
    if (Object* deer = Reindeer.Get()) deer->SetActive(false);
}

void ReindeerCTRL::Describe(TypeInfo<ReindeerCTRL>& t) {
    using M = ReindeerCTRL;
    t.Field("RefReindeerMotor", &M::RefReindeerMotor)
        .Field("RefReindeerControl", &M::RefReindeerControl)
        .Field("Reindeer", &M::Reindeer)
        .Field("Disabled", &M::Disabled)
        .Field("NearPlayer", &M::NearPlayer)
        .Field("DistanceToPlayerSqr", &M::DistanceToPlayerSqr)
        .Field("DisableRangeSqr", &M::DisableRangeSqr);
    t.Routine("CheckPlayerNearTimer", &M::CheckPlayerNearTimer)
        .Method("CheckPlayerNear", &M::CheckPlayerNear)
        .Method("EnableReindeer", &M::EnableReindeer)
        .Method("DisableReindeer", &M::DisableReindeer);
}

REGISTER_COMPONENT(ReindeerCTRL);
