/*
 * Applies a blast to whatever enters its trigger. The tag of the thing entered picks the handler,
 * and distance sets the damage for people and the player, while vehicles and oil installations
 * take amounts of their own. People, the player and vehicles then start a short countdown that
 * removes the trigger. ShotByPlayer decides whether messages, kill counts and the diplomatic
 * result follow.
 */
#include "infantry/HandGrenadeDmgCol.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "artillery/DestructionControlOil.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "infantry/MeleeHits.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "rivals/MinistryOfForeignAffairsUI.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

namespace {

constexpr float PushForce = 5000.f, PushRadius = 8.f;
// The trigger outlives its first hit by this long, so others within reach can still enter and be
// hurt.
constexpr float EndAfterHit = 0.25f;

void Push(Rigidbody* body, const Vector3& centre) {
    if (body) body->AddExplosionForce(PushForce, centre, PushRadius, 1.f);
}

} // namespace

float HandGrenadeDmgCol::DamageAt(float distance, bool heavy) {
    // The clamp caps the damage up close, avoids dividing by zero and sets a floor far out. A
    // light charge does 500 at 0.25 or nearer, 125 at 1 and about 42 from 3 on; a heavy one does
    // twice that.
    return (heavy ? 250.f : 125.f) / std::clamp(distance, 0.25f, 3.f);
}

void HandGrenadeDmgCol::OnTriggerEnter(Collider& other) {
    Object& what = other.GetObject();
    const std::string tag = what.Tag;   // a copy: a death retags the person "Corpse"
    // Measured to the origin of the collider's object, not to its nearest surface.
    const float damage = DamageAt(glm::distance(other.GetTransform().Position(), GetTransform().Position()), UnionTypeGrenade);
    if (tag == "SoldierS" || tag == "SoldierN") HitPerson(what, damage);
    else if (tag == "Player") HitPlayer(other, damage);
    else if (tag == "Tank") HitVehicle(what);
    else if (tag == "Destruct") {
        // A fixed 40 at any distance, and this hit does not start the removal countdown.
        if (DestructionControlOil* oil = what.GetComponentInParent<DestructionControlOil>()) oil->InflictDamageUpdateHP(40.f);
    }
}

void HandGrenadeDmgCol::HitPerson(Object& victim, float damage) {
    // Read before the strike, because a death changes the tag.
    const bool sideOne = victim.Tag == "SoldierS";
    SoldierMotor* body = nullptr;
    // The collider may be the person's own or a part of him; a part has no SoldierMotor, so the
    // body to push is sought among its parents.
    if (victim.GetComponent<SoldierMotor>()) Push(victim.GetComponent<Rigidbody>(), GetTransform().Position());
    else Push(victim.GetComponentInParent<Rigidbody>(), GetTransform().Position());
    const melee::Blow blow = melee::Strike(victim, damage, &body);
    if (blow == melee::Blow::Wounded && ShotByPlayer) {
        if (sideOne) QuickTextUI::Say("Axis Soldier Wounded!", "Раненый финский солдат!");
        else QuickTextUI::Say("Soviet Soldier Wounded!", "Советский солдат ранен!");
    } else if (blow == melee::Blow::Killed && ShotByPlayer) {
        const bool soviet = melee::PlayerIsSoviet();
        PlayerStats* stats = PlayerStats::Instance;
        if (sideOne) {
            // The strike may leave no body, and a body may have no SoldierAI; the kill is then
            // still announced and counted, but without a diplomatic result.
            if (SoldierAI* brain = body ? body->FromSoldierAI.Get() : nullptr) {
                RefSoldierAI = brain;
                MinistryOfForeignAffairsUI::DeclareWarOver(brain->Faction, true);   // only the six neighbours
            }
            QuickTextUI::Say("Axis Soldier Killed!", "Финский солдат убит!");
            // The same death counts by the player's side: a "SoldierS" is a kill for a Soviet
            // player and a friendly kill for any other. The branch below mirrors this.
            if (stats) ++(soviet ? stats->Kills : stats->FriendlyKills);
        } else {
            QuickTextUI::Say("Soviet Soldier Killed!", "Советский солдат убит!");
            if (stats) ++(soviet ? stats->FriendlyKills : stats->Kills);
        }
    }
    // A strike that came to nothing leaves the trigger in place for the next one to enter.
    if (blow != melee::Blow::None) Invoke("SelfDestruct", EndAfterHit);
}

void HandGrenadeDmgCol::HitPlayer(Collider& other, float damage) {
    Push(other.GetObject().GetComponentInParent<Rigidbody>(), GetTransform().Position());
    if (PlayerStats* stats = PlayerStats::Instance) {
        // Rounded to whole points: a light blast 3 away gives 41.67, so 42 are lost.
        stats->Health -= static_cast<int>(std::lround(damage));
        stats->HealthUpdate();
        melee::PlayerHitSound();
    }
    // A house fire keeps burning after it has hurt the player, so he can be hurt again on coming
    // back in.
    if (!HouseFire) Invoke("SelfDestruct", EndAfterHit);
}

void HandGrenadeDmgCol::HitVehicle(Object& other) {
    TankControl* tank = other.GetComponentInParent<TankControl>();
    if (!tank) return;
    // Distance plays no part here, and a flame tank loses 2 at most, possibly nothing.
    tank->HP -= static_cast<float>(tank->FlameTank ? Random::RangeInclusive(0, 2) : Random::RangeInclusive(15, 29));
    tank->HpUpdate();
    if (ShotByPlayer) {
        // A vehicle with a TankAI turns on the player who hit it.
        if (TankAI* brain = other.GetComponentInParent<TankAI>(); brain)
            brain->TargetMain = PlayerMotor::Player;
        QuickTextUI::Say("Vehicle Hit!", "Целевой удар!");
    }
    Invoke("SelfDestruct", EndAfterHit);
}

void HandGrenadeDmgCol::SelfDestruct() { Destroy(&GetObject()); }

void HandGrenadeDmgCol::Describe(TypeInfo<HandGrenadeDmgCol>& t) {
    t.Field("ShotByPlayer", &HandGrenadeDmgCol::ShotByPlayer)
        .Field("UnionTypeGrenade", &HandGrenadeDmgCol::UnionTypeGrenade)
        .Field("HouseFire", &HandGrenadeDmgCol::HouseFire)
        .Field("RefSoldierAI", &HandGrenadeDmgCol::RefSoldierAI)
        .Method("SelfDestruct", &HandGrenadeDmgCol::SelfDestruct);
}

REGISTER_COMPONENT(HandGrenadeDmgCol);
