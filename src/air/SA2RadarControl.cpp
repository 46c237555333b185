/*
 * Tracks aircraft, warns the player and orders launches. One routine notes every two seconds
 * whether the player is in the area; the other, every four seconds, reviews the locked targets and
 * then scans if the player is there and a war is on. A scan prunes TargetsAir, picks one aircraft
 * at random and, if it flies high enough, locks it and asks a random linked launcher to fire. The
 * warning text is shared by all radars, so a radar hides it only while it is recorded as the one
 * giving it.
 */
#include "air/SA2RadarControl.h"

#include <algorithm>

#include "air/AirplaneControl.h"
#include "air/AirplaneUI.h"
#include "air/SA2LauncherControl.h"
#include "air/SA2Manager.h"
#include "nation/Infrastructure.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "rivals/MinistryOfForeignAffairsManager.h"

namespace {

constexpr float FiringHeight = 30.f;            // metres; lower aircraft are only tracked
constexpr float SensorWindow = 0.1f;

float SqrDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

void SA2RadarControl::OnEnable() {
    RestartRoutine("MainTimer");
    RestartRoutine("RadarUpdateTimer");
}

void SA2RadarControl::OnStart() {
    SA2Manager* manager = SA2Manager::Instance;
    if (!manager) return;
    auto& list = manager->SA2Radars;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

Routine SA2RadarControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        PlayerInArea = SqrDistance(GetTransform().Position(), PlayerMotor::PlayerPos) < AreaRange * AreaRange;
        // The area test spares the panel check for sites the player is far from.
        if (PlayerInArea) CheckPlayerNear();
    }
}

Routine SA2RadarControl::RadarUpdateTimer() {
    for (;;) {
        co_await Wait(4.f);
        // Runs ahead of the scan and even without a war, so an aircraft it drops from TargetsAir
        // is no longer there when the scan picks.
        CheckLockedTargets();
        if (PlayerInArea && AtWar()) RadarScan();
    }
}

void SA2RadarControl::CheckPlayerNear() { ::CheckPlayerNear(*this, Range, RefInfrastructure, PlayerNear); }

// The home nation's radars watch for the neighbours and the great powers; a neighbour's for its
// own war with the home nation.
bool SA2RadarControl::AtWar() const {
    if (!MinistryOfForeignAffairsManager::Instance) return false;
    // Any faction other than 2 is asked about its own war state; for faction 2 one war among the
    // listed rivals is enough.
    if (Faction != 2) return MinistryOfForeignAffairsManager::CheckFactionWarState(Faction);
    for (int rival : {3, 4, 8, 10, 11})
        if (MinistryOfForeignAffairsManager::CheckFactionWarState(rival)) return true;
    return false;
}

void SA2RadarControl::RadarScan() {
    Show(Detection, true);
    // Detection is switched off again by a timed call; CheckTargets does not wait for that.
    Invoke("DisableDetection", SensorWindow);
    CheckTargets();
}

void SA2RadarControl::DisableDetection() { Show(Detection, false); }

// Compares the recorded owner with this object, so a radar that has lost its target does not
// remove a warning another radar is giving.
void SA2RadarControl::HideWarningIfMine() {
    AirplaneUI* ui = AirplaneUI::Instance;
    if (!ui || ui->SA2RadarGivingWarning.Get() != &GetObject()) return;
    Show(ui->RadarLockWaningText, false);
}

void SA2RadarControl::CheckTargets() {
    if (TargetsAir.empty()) {
        HideWarningIfMine();
        return;
    }
    const Vector3 here = GetTransform().Position();
    // Runs backwards because erasing shifts the later entries down: removing index 1 of 3 moves
    // the old index 2, already checked, into its place.
    for (std::size_t i = TargetsAir.size(); i-- > 0;) {
        const Object* aircraft = TargetsAir[i].Get();
        const AirplaneControl* plane = aircraft ? aircraft->GetComponent<AirplaneControl>() : nullptr;
        if (!plane || plane->Destroyed) {
            TargetsAir.erase(TargetsAir.begin() + static_cast<std::ptrdiff_t>(i));
            HideWarningIfMine();
            continue;
        }
        DistanceSqrToTargetMainAir = SqrDistance(aircraft->GetTransform().Position(), here);
        // An aircraft at exactly the maximum range stays listed.
        if (DistanceSqrToTargetMainAir > TargetingRangeMax * TargetingRangeMax) {
            TargetsAir.erase(TargetsAir.begin() + static_cast<std::ptrdiff_t>(i));
            HideWarningIfMine();
        }
    }
    if (TargetsAir.empty()) return;
    // The loop above left only entries with a live AirplaneControl, so the picked object and its
    // component need no null check. The empty list has to be ruled out before the draw.
    Object* picked = TargetsAir[static_cast<std::size_t>(Random::Range(0, static_cast<int>(TargetsAir.size())))].Get();
    AirplaneControl* target = picked->GetComponent<AirplaneControl>();
    TargetMainAirplaneControl = Ref<AirplaneControl>(target);
    // A low pick ends the scan with no lock, launch or change to the warning; another aircraft is
    // not tried until the next scan.
    if (picked->GetTransform().Position().y <= FiringHeight) return;
    AirplaneUI* ui = AirplaneUI::Instance;
    // The warning goes up before launchers are considered, so the player sees it even when none is
    // linked.
    if (target->PlayerInPlane && ui) {
        Show(ui->RadarLockWaningText, true);
        ui->SA2RadarGivingWarning = ObjectRef(&GetObject());
    } else {
        HideWarningIfMine();
    }
    LockedTargets.emplace_back(target);
    if (LaunchersConnected.empty()) return;
    SA2LauncherControl* launcher = LaunchersConnected[static_cast<std::size_t>(Random::Range(0, static_cast<int>(LaunchersConnected.size())))].Get();
    // A launcher that no longer exists reads as null, and this scan then fires nothing.
    if (launcher) launcher->LaunchMissile(target);
}

void SA2RadarControl::CheckLockedTargets() {
    const Vector3 here = GetTransform().Position();
    for (std::size_t i = LockedTargets.size(); i-- > 0;) {
        AirplaneControl* plane = LockedTargets[i].Get();
        if (!plane) {
            LockedTargets.erase(LockedTargets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Only the aircraft picked by the latest scan is tested for loss; other live entries just
        // stay listed.
        if (plane != TargetMainAirplaneControl.Get()) continue;
        const Vector3 at = plane->GetTransform().Position();
        // Strictly below 30 counts as lost, while firing needs more than 30, so at exactly 30 an
        // existing warning stays but no missile is launched.
        const bool lost = SqrDistance(at, here) > TargetingRangeMax * TargetingRangeMax || at.y < FiringHeight;
        AirplaneUI* ui = AirplaneUI::Instance;
        if (!lost || !ui || ui->SA2RadarGivingWarning.Get() != &GetObject()) continue;
        Show(ui->RadarLockWaningText, false);
        // Takes the aircraft out of the scan's candidates; its entry in LockedTargets remains
        // until the aircraft is gone.
        std::erase(TargetsAir, ObjectRef(&plane->GetObject()));
    }
}

void SA2RadarControl::Describe(TypeInfo<SA2RadarControl>& t) {
    using R = SA2RadarControl;
    t.Field("Name", &R::Name)
        .Field("Faction", &R::Faction)
        .Field("Damaged", &R::Damaged)
        .Field("ConnectedToNetwork", &R::ConnectedToNetwork)
        .Field("LaunchersConnected", &R::LaunchersConnected)
        .Field("TargetingRangeMax", &R::TargetingRangeMax)
        .Field("TargetMainAirplaneControl", &R::TargetMainAirplaneControl)
        .Field("TargetsAir", &R::TargetsAir)
        .Field("LockedTargets", &R::LockedTargets)
        .Field("DistanceSqrToTargetMainAir", &R::DistanceSqrToTargetMainAir)
        .Field("Detection", &R::Detection)
        .Field("PlayerNear", &R::PlayerNear)
        .Field("PlayerInArea", &R::PlayerInArea)
        .Field("Range", &R::Range)
        .Field("AreaRange", &R::AreaRange)
        .Field("RefInfrastructure", &R::RefInfrastructure);
    // These strings must match the ones OnEnable and RadarScan use to start the routines and the
    // timed switch-off.
    t.Routine("MainTimer", &R::MainTimer).Routine("RadarUpdateTimer", &R::RadarUpdateTimer);
    t.Method("CheckPlayerNear", &R::CheckPlayerNear)
        .Method("RadarScan", &R::RadarScan)
        .Method("DisableDetection", &R::DisableDetection)
        .Method("CheckTargets", &R::CheckTargets)
        .Method("CheckLockedTargets", &R::CheckLockedTargets);
}

REGISTER_COMPONENT(SA2RadarControl);
