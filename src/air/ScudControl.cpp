/*
 * Takes one launcher from the choice of warhead through ramp, launch and reload. A launch needs a
 * target and a loaded missile, and near the player a raised ramp too; it spawns the missile, hands
 * it the target and lowers the ramp, which starts the reload. Target and missile are both used up,
 * so each must be provided again before the next launch. ScudManager lists the launchers and holds
 * the missile templates, while NuclearManager keeps the stock for warhead 3.
 */
#include "air/ScudControl.h"

#include <algorithm>
#include <cmath>

#include "air/ScudManager.h"
#include "air/ScudMissileControl.h"
#include "air/ScudUI.h"
#include "frame/QuickTextUI.h"
#include "nation/NuclearManager.h"
#include "platform/Animator.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"

namespace {

constexpr float ReloadSeconds = 25.f;
constexpr float RampTestRangeSqr = 600.f * 600.f;
constexpr float RampRaisedFrom = 250.f, RampRaisedTo = 272.f;   // degrees, both ends out

void Say(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText(text);
}

int NuclearWarheads() { return NuclearManager::Instance ? NuclearManager::Instance->NuclearWarheadsReady : 0; }

} // namespace

// A launcher the scene loads shows its missile from the start.
void ScudControl::OnStart() {
    ShowRampModel(WarheadType, MissileLoaded);
    ScudManager* scuds = ScudManager::Instance;
    if (!scuds) return;
    auto& list = scuds->ScudLaunchers;
    // A launcher already in the list, such as one entered there by the scene, is not added twice.
    if (std::find(list.begin(), list.end(), ObjectRef(&GetObject())) == list.end()) list.emplace_back(&GetObject());
}

void ScudControl::SpeedFactor(float factor) {
    TankControl* tank = RefTankControl.Get();
    if (TankMotor* motor = tank ? tank->RefTankMotor.Get() : nullptr) motor->SpeedFactorMaster = factor;
}

void ScudControl::RaiseMissileRamp() {
    if (Animator* ramp = ScudMissileRampAnimator.Get()) {
        ramp->SetBool("Lower", false);
        ramp->SetBool("Raise", true);
    }
    SpeedFactor(0.f);
    // Raising the ramp drops a reload in progress; lowering it again starts the full 25 s anew,
    // with no credit for time already waited.
    CancelInvoke("MissileReload");
}

void ScudControl::LowerMissileRamp() {
    if (Animator* ramp = ScudMissileRampAnimator.Get()) {
        ramp->SetBool("Raise", false);
        ramp->SetBool("Lower", true);
    }
    SpeedFactor(2.f);
    if (!MissileLoaded) Invoke("MissileReload", ReloadSeconds);
}

void ScudControl::ShowRampModel(int warhead, bool shown) {
    switch (warhead) {
    case 0: Show(ScudMissileOnRamp, shown); break;
    case 2: Show(ScudMissileOnRampGreenCloud, shown); break;
    case 3: Show(ScudMissileOnRampEnergyCloud, shown); break;
    default: break;
    }
}

// Cycles from 0 to 2 to 3 and back to 0, passing over 3 when no nuclear warhead is ready. Choosing
// 3 reserves nothing: the stock falls only at launch.
void ScudControl::ChangeMissileType() {
    switch (WarheadType) {
    case 0:
        WarheadType = 2;
        ShowRampModel(2, true);
        ShowRampModel(0, false);
        Say("ChemX Warhead Loading");
        break;
    case 2:
        ShowRampModel(2, false);
        if (NuclearWarheads() >= 1) {
            WarheadType = 3;
            ShowRampModel(3, true);
            Say("CloudX Warhead Loading");
        } else {
            WarheadType = 0;
            ShowRampModel(0, true);
            Say("No CloudX Warheads");
        }
        break;
    case 3:
        WarheadType = 0;
        ShowRampModel(0, true);
        ShowRampModel(3, false);
        break;
    default: break;
    }
}

void ScudControl::MissileReload() {
    // Drops a reload still pending, as there may be when the ramp was lowered twice while empty.
    CancelInvoke("MissileReload");
    MissileLoaded = true;
    ShowRampModel(WarheadType, true);
}

float ScudControl::RampAngle() const {
    if (!MissileRamp) return 0.f;
    // A turn by a about x takes (0, 0, 1) to (0, -sin a, cos a), so atan2(-y, z) gives a back. At
    // 260 degrees the vector is about (0, 0.98, -0.17), atan2 yields -100 and Repeat360 makes that
    // 260.
    const Vector3 forward = MissileRamp->GetTransform().LocalRotation() * Vector3(0, 0, 1);
    return Math::Repeat360(glm::degrees(std::atan2(-forward.y, forward.z)));
}

void ScudControl::FireScudMissile() {
    if (!TargetCoordinatesSet) {
        Say("No Target Coordinates");
        return;
    }
    if (!MissileLoaded) {
        Say("Missile Not Ready");
        return;
    }
    const Vector3 d = PlayerMotor::PlayerPos - GetTransform().Position();
    // The ramp is tested only within 600 m of the player; farther off, a launcher fires whatever
    // its ramp's position. Both sides are squared, which spares a square root.
    if (glm::dot(d, d) <= RampTestRangeSqr) {
        const float angle = RampAngle();
        if (!(angle > RampRaisedFrom && angle < RampRaisedTo)) {
            Say("Ramp Not Ready");
            // The request to fire is not kept: the ramp starts to rise, and this method must be
            // called again once it stands.
            RaiseMissileRamp();
            return;
        }
    }
    // The stock is shared, so a warhead that was ready when 3 was chosen may be gone by now.
    if (WarheadType == 3 && NuclearWarheads() < 1) return;
    ScudManager* scuds = ScudManager::Instance;
    Say("Launching Scud...");
    const TemplateRef* source = nullptr;
    if (scuds) source = WarheadType == 3 ? &scuds->ScudMissileEnergyCloud : WarheadType == 2 ? &scuds->ScudMissileGreenCloud : &scuds->ScudMissile;
    if (WarheadType == 3 && NuclearManager::Instance) --NuclearManager::Instance->NuclearWarheadsReady;
    const Vector3 pad = ScudMissileOnRamp ? ScudMissileOnRamp->GetTransform().Position() : GetTransform().Position();
    if (source && *source) {
        Object* missile = Instantiate(*source, pad, Math::Euler({-90.f, 0.f, 0.f}));
        ScudMissile = ObjectRef(missile);
        if (ScudMissileControl* sheet = missile ? missile->GetComponent<ScudMissileControl>() : nullptr)
            sheet->TargetCoordinates = TargetCoordinates;
    }
    // All three models are hidden, because the distant strike changes WarheadType without swapping
    // the model on the ramp.
    for (int warhead : {0, 2, 3}) ShowRampModel(warhead, false);
    TargetCoordinatesSet = false;
    MissileLoaded = false;
    // Must follow the clearing of MissileLoaded, since LowerMissileRamp schedules the reload only
    // for an empty launcher.
    LowerMissileRamp();
    if (!scuds) return;
    scuds->DistantScudReloading = true;
    scuds->AnythingHitOnLastStrike = false;
    // Every launch starts the distant strike's reload, so a launch from the panel clears it too.
    if (ScudUI* ui = ScudUI::Instance) {
        // Cancelled first, so that a call left from an earlier launch cannot end the new wait
        // early.
        ui->CancelInvoke("DistantScudReloadOver");
        ui->Invoke("DistantScudReloadOver", ScudUI::DistantReloadSeconds);
    }
}

void ScudControl::Describe(TypeInfo<ScudControl>& t) {
    using S = ScudControl;
    t.Field("RefTankControl", &S::RefTankControl)
        .Field("ScudMissileRampAnimator", &S::ScudMissileRampAnimator)
        .Field("WarheadType", &S::WarheadType)
        .Field("MissileRamp", &S::MissileRamp)
        .Field("ScudMissileOnRamp", &S::ScudMissileOnRamp)
        .Field("ScudMissileOnRampGreenCloud", &S::ScudMissileOnRampGreenCloud)
        .Field("ScudMissileOnRampEnergyCloud", &S::ScudMissileOnRampEnergyCloud)
        .Field("MissileLoaded", &S::MissileLoaded)
        .Field("TargetCoordinates", &S::TargetCoordinates)
        .Field("TargetCoordinatesSet", &S::TargetCoordinatesSet)
        .Field("ScudMissile", &S::ScudMissile);
    t.Method("RaiseMissileRamp", &S::RaiseMissileRamp)
        .Method("LowerMissileRamp", &S::LowerMissileRamp)
        .Method("ChangeMissileType", &S::ChangeMissileType)
        .Method("FireScudMissile", &S::FireScudMissile)
        .Method("MissileReload", &S::MissileReload);
}

REGISTER_COMPONENT(ScudControl);
