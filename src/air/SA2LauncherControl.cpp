/*
 * Links a launcher to nearby radars and fires missiles on their request. Every two seconds a
 * routine checks the player's distance for the installation panel, then enters this launcher in
 * the list of each radar within reach. A radar later picks from that list and calls LaunchMissile,
 * which creates the missile, hands it the target and hides the one on the rail for a while.
 */
#include "air/SA2LauncherControl.h"

#include <algorithm>

#include "air/AirplaneControl.h"
#include "air/GuidedMissileControl.h"
#include "air/SA2Manager.h"
#include "air/SA2RadarControl.h"
#include "government/RegimeManager.h"
#include "nation/Infrastructure.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/World.h"

namespace {
constexpr float RailReloadSeconds = 10.f;
}

void SA2LauncherControl::OnEnable() { RestartRoutine("MainTimer"); }

void SA2LauncherControl::OnStart() {
    SA2Manager* manager = SA2Manager::Instance;
    if (!manager) return;
    auto& list = manager->SA2Launchers;
    // The search keeps a launcher that is already listed from being entered twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

Routine SA2LauncherControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerNear();
        CheckRadarConnection();
    }
}

void SA2LauncherControl::CheckPlayerNear() { ::CheckPlayerNear(*this, Range, RefInfrastructure, PlayerNear); }

void SA2LauncherControl::CheckRadarConnection() {
    // Cleared first and set again only by a radar in reach, so the flag tells the result of this
    // check alone.
    ConnectedToNetwork = false;
    if (Damaged || !SA2Manager::Instance) return;
    const Vector3 here = GetTransform().Position();
    for (const Ref<SA2RadarControl>& radar : SA2Manager::Instance->SA2Radars) {
        if (!radar) continue;
        const Vector3 d = radar->GetTransform().Position() - here;
        // With the default range of 200, a radar 199 away links (39601 < 40000) and one at exactly
        // 200 does not. The loop goes on after a match, so one launcher can serve several radars.
        if (glm::dot(d, d) >= ConnectionRange * ConnectionRange) continue;
        ConnectedToNetwork = true;
        auto& linked = radar->LaunchersConnected;
        if (std::find(linked.begin(), linked.end(), this) == linked.end()) linked.emplace_back(this);
        radar->ConnectedToNetwork = true;
    }
}

// No reload limit: a launcher fires whenever its radar draws it.
void SA2LauncherControl::LaunchMissile(AirplaneControl* targetairplanecontrol) {
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime || !regime->SA2_Missile) return;
    // Without a spawn object the missile leaves from the launcher's own position and rotation.
    const Transform& at = MissileSpawnPos ? MissileSpawnPos->GetTransform() : GetTransform();
    Object* missile = Instantiate(regime->SA2_Missile, at.Position(), at.Rotation());
    Missile = ObjectRef(missile);
    // The target is set after the missile exists; its routines wait before their first step, so
    // they already see it.
    if (GuidedMissileControl* guidance = missile ? missile->GetComponent<GuidedMissileControl>() : nullptr)
        guidance->TargetMainAirplaneControl = Ref<AirplaneControl>(targetairplanecontrol);
    Show(SA2MissileMeshStatic, false);
    // The delay governs the displayed mesh and does not hold back another launch.
    Invoke("ShowMissileOnRail", RailReloadSeconds);
}

void SA2LauncherControl::ShowMissileOnRail() { Show(SA2MissileMeshStatic, true); }

void SA2LauncherControl::Describe(TypeInfo<SA2LauncherControl>& t) {
    using L = SA2LauncherControl;
    t.Field("Name", &L::Name)
        .Field("Faction", &L::Faction)
        .Field("Damaged", &L::Damaged)
        .Field("ConnectedToNetwork", &L::ConnectedToNetwork)
        .Field("PlayerNear", &L::PlayerNear)
        .Field("ConnectionRange", &L::ConnectionRange)
        .Field("Range", &L::Range)
        .Field("RefInfrastructure", &L::RefInfrastructure)
        .Field("SA2MissileMeshStatic", &L::SA2MissileMeshStatic)
        .Field("Missile", &L::Missile)
        .Field("MissileSpawnPos", &L::MissileSpawnPos);
    t.Routine("MainTimer", &L::MainTimer);
    // ShowMissileOnRail has to be registered under the name that LaunchMissile passes to Invoke.
    t.Method("CheckPlayerNear", &L::CheckPlayerNear)
        .Method("CheckRadarConnection", &L::CheckRadarConnection)
        .Method("ShowMissileOnRail", &L::ShowMissileOnRail);
}

REGISTER_COMPONENT(SA2LauncherControl);
