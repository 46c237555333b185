/*
 * Puts the player on skis or a motorcycle and takes him off again. OnStart schedules the choice of
 * button; after that UseSkis works as a switch on the motor's OnSkiis flag and hands over to
 * StopSkiing when he already rides. Both write drag, flag and turn factor into the shared
 * PlayerMotor and show or hide models held by PlayerTools. StopSkiing sets fixed values, not
 * remembered ones. Season and side are read from GameManager at each use.
 */
#include "player/SkiUI.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/PlayerTools.h"

SkiUI* SkiUI::Instance = nullptr;

namespace {

constexpr float RidingTurnFactor = 0.35f;

// Without a GameManager the season counts as summer and the side as Soviet, so the Ural is offered
// and shown.
bool Winter() { return GameManager::Instance && GameManager::Instance->Winter; }
bool Soviet() { return !GameManager::Instance || GameManager::Instance->UnionFaction; }

void SetDrag(float drag, float angular) {
    PlayerMotor* motor = PlayerMotor::Instance;
    Rigidbody* body = motor ? motor->PlayerRigidbody.Get() : nullptr;
    if (!body) return;
    body->Drag = drag;
    body->AngularDrag = angular;
}

} // namespace

void SkiUI::OnCreate() { Instance = this; }

void SkiUI::OnStart() { Invoke("SetSkiOrBMWButton", 1.f); }

void SkiUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SkiUI::SetSkiOrBMWButton() {
    const bool winter = Winter(), soviet = Soviet();
    Show(SkiButton, winter);
    Show(UralM72Button, !winter && soviet);
    Show(BMWButton, !winter && !soviet);
}

void SkiUI::UseSkis() {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    // This test comes before the tank test, so a rider can get off in any case, while a tank
    // driver cannot mount.
    if (motor->OnSkiis) {
        StopSkiing();
        return;
    }
    if (motor->DrivingTank) return;
    SetDrag(0.25f, 0.05f);
    motor->OnSkiis = true;
    const PlayerTools* tools = PlayerTools::Instance;
    if (Winter()) {
        if (tools) Show(tools->Skiis, true);
        Show(SkiingText, true);
    } else if (Soviet()) {
        if (tools) Show(tools->UralM72, true);
        Show(DrivingRUSText, true);
    } else {
        if (tools) Show(tools->BMWR75, true);
        Show(DrivingText, true);
    }
    Show(SkiingUI, true);
    motor->SkiingTurnSpeedFactor = RidingTurnFactor;
}

void SkiUI::StopSkiing() {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    // A knocked-out man keeps the heavy drag the knock-out gave him, so he does not slide on.
    const PlayerStats* stats = PlayerStats::Instance;
    if (!stats || !stats->PlayerIsDead) SetDrag(1.f, 0.5f);
    motor->OnSkiis = false;
    // Hides the three models whichever was mounted: the side may have changed since UseSkis chose,
    // since a treachery flips UnionFaction in mid-ride.
    if (const PlayerTools* tools = PlayerTools::Instance)
        for (const ObjectRef* model : {&tools->Skiis, &tools->BMWR75, &tools->UralM72}) Show(*model, false);
    for (const ObjectRef* shown : {&SkiingUI, &SkiingText, &DrivingText, &DrivingRUSText}) Show(*shown, false);
    motor->SkiingTurnSpeedFactor = 1.f;
}

void SkiUI::Describe(TypeInfo<SkiUI>& t) {
    t.Field("SkiingUI", &SkiUI::SkiingUI)
        .Field("SkiButton", &SkiUI::SkiButton)
        .Field("BMWButton", &SkiUI::BMWButton)
        .Field("UralM72Button", &SkiUI::UralM72Button)
        .Field("SkiingText", &SkiUI::SkiingText)
        .Field("DrivingText", &SkiUI::DrivingText)
        .Field("DrivingRUSText", &SkiUI::DrivingRUSText);
    t.Method("SetSkiOrBMWButton", &SkiUI::SetSkiOrBMWButton).Method("UseSkis", &SkiUI::UseSkis).Method("StopSkiing", &SkiUI::StopSkiing);
}

REGISTER_COMPONENT(SkiUI);
