/*
 * Warns a player who goes out of bounds and kills him if he stays there. RestrictInside turns each
 * trigger event into entering or leaving the forbidden side, which sets PlayerinRestrictedArea.
 * From there delayed calls run by name: the check at 10 s, the shell at 11 s, for a flyer its
 * burst at 11.25 s, and at 13 s a death that needs no hit. Only the check reads
 * PlayerinRestrictedArea; nothing here cancels the later steps.
 */
#include "front/AreaRestrictionControl.h"

#include "air/AirplaneControl.h"
#include "air/AirplaneManager.h"
#include "artillery/CannonProjectile.h"
#include "frame/QuickTextUI.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "squad/SoldierManager.h"

namespace {

bool IsPlayer(const Collider& other) { return other.GetObject().Tag == "Player"; }

bool PlayerFlying() { return PlayerMotor::Instance && PlayerMotor::Instance->Flying; }

// The shell comes from the player's own up, as he stands or flies.
Vector3 AbovePlayer(float metres) {
    // Followed without a null check, so callers test PlayerMotor::Instance first.
    const Transform& body = PlayerMotor::Instance->GetTransform();
    return body.Position() + metres * body.Up();
}

} // namespace

void AreaRestrictionControl::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    // His collider is off while he mans a gun or sits in a machine, and comes back as a new entry
    // with no exit before it: one who never left the battlefield has not returned to it.
    const bool cameBack = wentOut_;
    wentOut_ = false;
    // On the battlefield the first entry passes and marks him as arrived; a later one passes only
    // after a way out. A zone with a forbidden inside takes each entry.
    if (!RestrictInside && NotFirstTimeEntering && !cameBack) return;
    if (RestrictInside) PlayerEnterRestrictedArea();
    else PlayerLeaveRestrictedArea();
}

void AreaRestrictionControl::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    // Set before the flying test, so a flyer who left the battlefield unwarned still counts as
    // having been out when he comes back.
    wentOut_ = true;
    if (PlayerFlying() && !RestrictAirspace) return;
    if (RestrictInside) PlayerLeaveRestrictedArea();
    else PlayerEnterRestrictedArea();
}

void AreaRestrictionControl::PlayerEnterRestrictedArea() {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetHeadlineText("Return to the battlefield!");
    PlayerinRestrictedArea = true;
    Invoke("CheckIfPlayerFailedToReturn", 10.f);       // one check per way out; coming back cancels none
}

void AreaRestrictionControl::PlayerLeaveRestrictedArea() {
    // The flag is read before it is set below, so the first entry says nothing.
    if (NotFirstTimeEntering && QuickTextUI::Instance) QuickTextUI::Instance->SetText("You have returned!");
    PlayerinRestrictedArea = false;
    NotFirstTimeEntering = true;
}

void AreaRestrictionControl::CheckIfPlayerFailedToReturn() {
    // A player back in time has cleared the flag, and the pending check ends here without effect.
    if (!PlayerinRestrictedArea) return;
    // Whether he flies is asked now, not when he went out, and chooses both the text and the
    // shell.
    const bool flying = PlayerFlying();
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(flying ? "Enemy flak incoming!" : "Enemy artillery incoming!");
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersNear.clear();
    Invoke(flying ? "EnemyFlakShellSpawn" : "EnemyArtilleryShellSpawn", 1.f);
    // From here he dies even if he comes back in time.
    Invoke("EnsurePlayerDied", 3.f);
}

void AreaRestrictionControl::EnemyArtilleryShellSpawn() {
    if (!PlayerMotor::Instance || !AirplaneBombPrefab) return;
    AirplaneBomb = Instantiate(AirplaneBombPrefab, AbovePlayer(5.f), Quaternion(1.f, 0.f, 0.f, 0.f));
}

void AreaRestrictionControl::EnemyFlakShellSpawn() {
    if (!PlayerMotor::Instance || !AirplaneBombPrefab) return;
    AirplaneBomb = Instantiate(AirplaneBombPrefab, AbovePlayer(1.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    Invoke("ExplodeFlakShell", 0.25f);
}

void AreaRestrictionControl::ExplodeFlakShell() {
    if (Object* shell = AirplaneBomb.Get())
        if (CannonProjectile* projectile = shell->GetComponent<CannonProjectile>()) projectile->ExplodeShell();
    // He may have left the aircraft since the check; then it is spared, and EnsurePlayerDied still
    // comes for him.
    if (!PlayerFlying() || !AirplaneManager::Instance) return;
    AirplaneControl* aircraft = AirplaneManager::Instance->ActiveAirplaneControl.Get();
    if (!aircraft) return;
    aircraft->HP = 0.f;
    aircraft->UpdateHP();
    aircraft->Crash();
}

// Makes the outcome independent of where the shell went off. For a player already dead
// HealthUpdate is not run again from here.
void AreaRestrictionControl::EnsurePlayerDied() {
    PlayerStats* stats = PlayerStats::Instance;
    if (!stats || stats->Health <= 0) return;
    stats->Health = 0;
    stats->HealthUpdate();
}

void AreaRestrictionControl::Describe(TypeInfo<AreaRestrictionControl>& t) {
    using A = AreaRestrictionControl;
    t.Field("RestrictInside", &A::RestrictInside)
        .Field("RestrictAirspace", &A::RestrictAirspace)
        .Field("PlayerinRestrictedArea", &A::PlayerinRestrictedArea)
        .Field("NotFirstTimeEntering", &A::NotFirstTimeEntering)
        .Field("AirplaneBomb", &A::AirplaneBomb)
        .Field("AirplaneBombPrefab", &A::AirplaneBombPrefab)
        .Required();
    // The delayed calls above use these names, so a method renamed here has to be renamed there
    // too.
    t.Method("PlayerEnterRestrictedArea", &A::PlayerEnterRestrictedArea)
        .Method("PlayerLeaveRestrictedArea", &A::PlayerLeaveRestrictedArea)
        .Method("CheckIfPlayerFailedToReturn", &A::CheckIfPlayerFailedToReturn)
        .Method("EnemyArtilleryShellSpawn", &A::EnemyArtilleryShellSpawn)
        .Method("EnemyFlakShellSpawn", &A::EnemyFlakShellSpawn)
        .Method("ExplodeFlakShell", &A::ExplodeFlakShell)
        .Method("EnsurePlayerDied", &A::EnsurePlayerDied);
}

REGISTER_COMPONENT(AreaRestrictionControl);
