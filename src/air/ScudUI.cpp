/*
 * Turns button clicks into calls on the active launcher, doing nothing when there is no manager or
 * no launcher chosen. Fire, target and warhead go through ScudManager, while the ramp buttons
 * reach the launcher directly. A distant strike takes two clicks: the first picks a launcher and
 * arms the map, the second fires at the target set in between.
 */
#include "air/ScudUI.h"

#include "air/ScudControl.h"
#include "air/ScudManager.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"

ScudUI* ScudUI::Instance = nullptr;

namespace {

constexpr float StandardWarheadChance = 0.6f;

ScudControl* Active() { return ScudManager::Instance ? ScudManager::Instance->ActiveScudControl.Get() : nullptr; }

} // namespace

void ScudUI::OnCreate() { Instance = this; }

void ScudUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScudUI::FireScudMissile() {
    if (ScudManager::Instance) ScudManager::Instance->FireScud();
}

void ScudUI::SetScudTargetCoords() {
    if (ScudManager::Instance) ScudManager::Instance->SetScudTarget();
}

void ScudUI::RaiseMissileRamp() {
    if (ScudControl* launcher = Active()) launcher->RaiseMissileRamp();
}

void ScudUI::LowerMissileRamp() {
    if (ScudControl* launcher = Active()) launcher->LowerMissileRamp();
}

void ScudUI::ChangeMissileType() {
    if (ScudManager::Instance) ScudManager::Instance->ChangeMissileType();
}

void ScudUI::DistantScudStrikeMapClick() {
    if (!ScudManager::Instance) return;
    ScudManager::Instance->FindNearestScudLauncher();
    // For half a second the map is not yet armed by this click, so a tap in that time is not taken
    // as the target on its account.
    Invoke("SetScudMapTargettingOn", 0.5f);
    Show(DistantScudFireButton, true);
}

void ScudUI::DistantScudFireMapClick() {
    ScudManager* scuds = ScudManager::Instance;
    if (!scuds) return;
    // The flag belongs to the manager, so a launch by one launcher holds back the distant strike
    // of the others too.
    if (scuds->DistantScudReloading) {
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Scud Reloading");
        return;
    }
    ScudControl* launcher = scuds->ActiveScudControl.Get();
    if (!launcher) return;
    scuds->ScudMapTargettingOn = false;
    // A draw of 0.59 gives warhead 0 and one of 0.7 gives warhead 2. Warhead 3 is never chosen
    // here, so a distant strike leaves the nuclear stock alone.
    launcher->WarheadType = Random::Value() < StandardWarheadChance ? 0 : 2;
    scuds->FireScud();
    Show(DistantScudFireButton, false);
    // A launch has already scheduled this same call from ScudControl; cancelling it first leaves a
    // single one pending.
    CancelInvoke("DistantScudReloadOver");
    Invoke("DistantScudReloadOver", DistantReloadSeconds);
}

void ScudUI::SetScudMapTargettingOn() {
    if (ScudManager::Instance) ScudManager::Instance->ScudMapTargettingOn = true;
}

void ScudUI::DistantScudReloadOver() {
    if (ScudManager::Instance) ScudManager::Instance->DistantScudReloading = false;
}

void ScudUI::Describe(TypeInfo<ScudUI>& t) {
    t.Field("DistantScudFireButton", &ScudUI::DistantScudFireButton);
    t.Method("FireScudMissile", &ScudUI::FireScudMissile)
        .Method("SetScudTargetCoords", &ScudUI::SetScudTargetCoords)
        .Method("RaiseMissileRamp", &ScudUI::RaiseMissileRamp)
        .Method("LowerMissileRamp", &ScudUI::LowerMissileRamp)
        .Method("ChangeMissileType", &ScudUI::ChangeMissileType)
        .Method("DistantScudStrikeMapClick", &ScudUI::DistantScudStrikeMapClick)
        .Method("DistantScudFireMapClick", &ScudUI::DistantScudFireMapClick)
        .Method("SetScudMapTargettingOn", &ScudUI::SetScudMapTargettingOn)
        .Method("DistantScudReloadOver", &ScudUI::DistantScudReloadOver);
}

REGISTER_COMPONENT(ScudUI);
