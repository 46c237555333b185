#pragma once
#include "platform/Component.h"

class CavalryMotor;
class HorseControl;
class MeshRenderer;
class ReindeerControl;
class Rigidbody;
class SoldierMotor;
class TrailRenderer;

// The one small-arms bullet of the game, fired by the player's long arms and revolver, riflemen,
// officers' and riders' pistols and vehicle machine guns. Its first contact decides by the tag of
// what it met: a person dies outright, the player, animals and gas bottles are hurt, a target dummy
// counts a hit; a player's bullet also does his kill bookkeeping. Spent bullets are never destroyed:
// they go back to the player's pool or the riflemen's, by ShotByPlayer.
class MusketProjectile : public Component {
public:
    bool ShotByPlayer = false;
    bool ShotBySoldierUnderCommand = false;
    bool ShotByPlayerRevolver = false;         // read only when the bullet first becomes active
    bool ShotByVexo = false;                   // the sniper hero's: a hit on the player names him
    bool ReadyForAmmoPool = false;             // resting in the player's pool; guards a second return
    bool ReadyForAmmoPoolAI = false;           // resting in the riflemen's pool
    Ref<SoldierMotor> FromSoldierMotor;        // the body killed by the latest hit
    Ref<CavalryMotor> FromCavalryMotor;        // a rider for the death scream; scene data only
    Ref<HorseControl> FromHorseControl;
    Ref<ReindeerControl> RefReindeerControl;
    Ref<MeshRenderer> Renderer;
    Ref<::TrailRenderer> TrailRenderer;
    Ref<Rigidbody> ProjectileRigidbody;
    int DistanceToTargetHit = 0;               // whole metres from the player to what the bullet killed

    void OnStart() override;
    void OnCollisionEnter(const Collision& collision) override;

    void ProjectileFiredAmmoPoolPlayer();      // lifetime 5 s with the sniper rifle, else 3 s
    void ProjectileFiredAmmoPoolAI();          // lifetime 1.5 s
    void SelfDestruct();                       // back to its pool, once

    static void Describe(TypeInfo<MusketProjectile>& t);

private:
    void PeopleHit(Object& victim);
    void PlayerHit();
    void PlayerKillBookkeeping(Object& victim, bool sideOneVictim);
    void RangeStep(Object& victim);
    void Blood(const ObjectRef& particles);
    void DeathVoice();
    void End();
    void Reset();
};
