/*
 * Applies a blast's harm as things enter its trigger. The tag of the entering object picks a
 * handler, which finds the victim's own component, divides a strength by the distance and takes
 * the result from that component's hit points; oil installations lose a flat amount instead.
 * Soldiers and the player also schedule the blast's removal, while vehicles, locomotives and oil
 * installations leave it standing. Flags and radius are read anew at each entry, so the creator
 * has to set them before anything can enter.
 */
#include "artillery/CannonShellDmgCol.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "artillery/DestructionControlOil.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "infantry/HumanStats.h"
#include "infantry/MeleeHits.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "rivals/MinistryOfForeignAffairsUI.h"
#include "rivals/NationsUnitedManager.h"
#include "vehicles/TankControl.h"
#include "vehicles/TrainEngine.h"

namespace {

// The trigger stays active during this delay, so others who enter after the first person are still
// hurt.
constexpr float EndAfterPerson = 1.f;

// Draws from the first count clips only. The count is cut to the list's size, so a short list is
// never overrun and an empty one, or a missing voice, gives silence.
void PlayOne(AudioSource* voice, const std::vector<ClipRef>& clips, int count) {
    count = std::min(count, static_cast<int>(clips.size()));
    if (voice && count > 0) voice->PlayOneShot(clips[Random::Range(0, count)]);
}

} // namespace

// The bunker test comes first, so inside a bunker only the heavy flag matters. In the open,
// EnergyCloudType raises the strength only together with Gun42PounderType, and MortarCoehornType
// only without it.
float CannonShellDmgCol::PersonStrength(bool inBunker) const {
    if (inBunker) return Gun42PounderType ? 100.f : 0.f;
    if (Gun42PounderType) return EnergyCloudType ? 7500.f : 1500.f;
    return MortarCoehornType ? 750.f : 250.f;
}

void CannonShellDmgCol::BlastSkillGain(float threshold) {
    const PlayerMotor* player = PlayerMotor::Instance;
    SkillManager* skills = SkillManager::Instance;
    if (!player || !skills) return;
    // A pointer to the member lets the single gain below serve either skill; flying is tested
    // before driving.
    float SkillManager::*skill = nullptr;
    if (player->Flying) skill = &SkillManager::GroundAttack;
    else if (player->DrivingTank) skill = &SkillManager::TankWarfare;
    if (!skill) return;                        // on foot or at a gun: no experience
    // The draw has to exceed the threshold, so 0.75 raises the skill about one time in four and
    // 0.5 about every second time. The Xp below is added either way.
    if (Random::Value() > threshold) skills->*skill += skills->SkillGain;
    skills->Xp += 5.f;
    skills->UpdateRank();
}

float CannonShellDmgCol::DistanceTo(const Collider& other) const {
    return glm::distance(other.GetObject().GetTransform().Position(), GetTransform().Position());
}

void CannonShellDmgCol::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.GetObject().Tag;
    if (tag == "SoldierS" || tag == "SoldierN") HitPerson(other, tag == "SoldierS");
    else if (tag == "Player") HitPlayer(other);
    else if (tag == "Destruct") {
        // The loss is flat, whatever the distance. Objects with this tag but no oil component
        // above them are left alone.
        if (auto* oil = other.GetObject().GetComponentInParent<DestructionControlOil>()) oil->InflictDamageUpdateHP(40.f);
    } else if (tag == "Tank") HitVehicle(other);
    else if (tag == "TrainEngine") HitTrain(other);
}

void CannonShellDmgCol::HitPerson(Collider& other, bool sideOne) {
    Object& victim = other.GetObject();
    SoldierMotor* body = victim.GetComponentInParent<SoldierMotor>();
    HumanStats* sheet = victim.GetComponentInParent<HumanStats>();
    if (!body || !sheet) return;
    FromSoldierMotor = body;
    const Vector3 centre = GetTransform().Position();
    // At the default radius of 5 the force is 500000 for an energy cloud and 5000 for other
    // blasts.
    if (Rigidbody* rb = other.AttachedRigidbody()) {
        if (EnergyCloudType) rb->AddExplosionForce(BlastRadius * 100000.f, centre, 300.f, 0.5f);
        else rb->AddExplosionForce(BlastRadius * 1000.f, centre, 10.f, 1.f);
    }
    // Read before the damage, so that a body already dead is not killed, reported or credited a
    // second time.
    const bool wasDead = body->Dead;
    // The lower clamp prevents division by zero and caps the harm: a strength of 250 takes 1000 at
    // 0.1 m, 125 at 2 m and, with a radius of 5, still 50 at 8 m. BlastRadius must be at least
    // 0.25 here, and at least 1 for vehicles and trains, since std::clamp needs its bounds in
    // order.
    sheet->Health -= PersonStrength(body->InBunker) / std::clamp(DistanceTo(other), 0.25f, BlastRadius);
    const SoldierAI* brain = body->FromSoldierAI.Get();
    // A civilian without a brain counts as foreign too, which is why the brain is tested again
    // before its faction is used.
    const bool foreignCivilian = !sideOne && body->Civilian && !(brain && brain->Faction == 2);
    const SoundClips* clips = SoundClips::Instance;

    if (sheet->Health > 0.f) {
        if (ShotByPlayer) {
            if (sideOne) QuickTextUI::Say("Enemy Soldier Wounded!", "Раненый финский солдат!");
            else if (!body->Civilian) QuickTextUI::Say("Friendly Soldier Wounded!", "Советский солдат ранен!");
            else QuickTextUI::Say(foreignCivilian ? "Foreign Civilian Wounded!" : "Civilian Wounded!", "Советский солдат ранен!");
            // For a foreign civilian a wound is enough to reach DeclareWarOver; for an enemy
            // soldier only the kill is.
            if (foreignCivilian && brain) MinistryOfForeignAffairsUI::DeclareWarOver(brain->Faction, true);
        }
        if (clips) PlayOne(body->MainAudioSource.Get(), clips->WoundedAndDeathVoices, static_cast<int>(clips->WoundedAndDeathVoices.size()));
    } else if (!wasDead) {
        body->SoldierDeath();
        if (ShotByPlayer) {
            const bool soviet = melee::PlayerIsSoviet();
            if (sideOne) {
                QuickTextUI::Say("Enemy Soldier Killed!", "Финский солдат убит!");
                if (brain) MinistryOfForeignAffairsUI::DeclareWarOver(brain->Faction, true);
                // The argument is true when player and victim stand on opposite sides; the other
                // branch therefore passes the flag reversed.
                melee::CountKill(soviet);
            } else {
                if (!body->Civilian) QuickTextUI::Say("Friendly Soldier Killed!", "Советский солдат убит!");
                else QuickTextUI::Say(foreignCivilian ? "Foreign Civilian Killed!" : "Civilian Killed!", "Советский солдат убит!");
                // About one killed civilian in twenty, foreign or not, brings peacekeepers to the
                // blast's centre.
                if (body->Civilian && Random::Value() < 0.05f && NationsUnitedManager::Instance)
                    NationsUnitedManager::Instance->DeployPeaceKeepersToProtectCivilians(centre.x, centre.y, centre.z);
                melee::CountKill(!soviet);
            }
            // Stands after both branches, so the death of a friend or civilian earns experience as
            // well.
            BlastSkillGain(0.75f);
        }
        if (clips) PlayOne(body->MainAudioSource.Get(), clips->DeathScreamVoices, 3);
    }
    Invoke("SelfDestruct", EndAfterPerson);
}

void CannonShellDmgCol::HitPlayer(Collider& other) {
    Object& who = other.GetObject();
    PlayerMotor* motor = who.GetComponentInParent<PlayerMotor>();
    if (!motor) motor = PlayerMotor::Instance;
    PlayerStats* stats = who.GetComponentInParent<PlayerStats>();
    if (!stats) stats = PlayerStats::Instance;
    if (Rigidbody* rb = other.AttachedRigidbody()) rb->AddExplosionForce(BlastRadius * 1000.f, GetTransform().Position(), 10.f, 1.f);
    if (stats) {
        // The player has strengths of his own: a light blast still reaches him in a bunker, and
        // the mortar and energy cloud flags change nothing. Cover in a bunker goes before
        // crouching. Standing 4 m from a light blast, 250 / 4 = 62.5 costs him 62.
        float k = Gun42PounderType ? 1500.f : 250.f;
        if (motor && motor->InBunker) k = Gun42PounderType ? 500.f : 60.f;
        else if (motor && motor->Crouching) k = Gun42PounderType ? 750.f : 125.f;
        // Halves go to the even number, as the HUD has always counted them.
        stats->Health -= static_cast<int>(std::nearbyint(k / std::clamp(DistanceTo(other), 0.25f, BlastRadius)));
        stats->HealthUpdate();
        const SoundClips* clips = SoundClips::Instance;
        if (clips && SoundSources2D::Instance) {
            // Health is already reduced here, so the fatal hit itself plays a death sound.
            const auto& list = stats->Health < 1 ? clips->PlayerDeathSounds : clips->PlayerWoundedSounds;
            if (!list.empty()) SoundSources2D::Instance->PlayBugleSound(list[Random::Range(0, static_cast<int>(list.size()))], 1.f, 1.f);
        }
    }
    Invoke("SelfDestruct", EndAfterPerson);
}

void CannonShellDmgCol::HitVehicle(Collider& other) {
    if (TankControl* tank = other.GetObject().GetComponentInParent<TankControl>()) {
        // With the distance held at 1 m or more a vehicle loses at most 20, and at least 4 with
        // the default radius; the blast flags play no part.
        tank->HP -= 20.f / std::clamp(DistanceTo(other), 1.f, BlastRadius);
        tank->HpUpdate();
    }
    if (!ShotByPlayer) return;
    QuickTextUI::Say("Vehicle Hit!", "Целевой удар");
    BlastSkillGain(0.5f);
}

void CannonShellDmgCol::HitTrain(Collider& other) {
    // Looks on the struck object alone, not its parents, so the engine component must sit beside
    // the collider.
    TrainEngine* engine = other.GetObject().GetComponent<TrainEngine>();
    if (!engine) return;
    engine->HP -= 20.f / std::clamp(DistanceTo(other), 1.f, BlastRadius);
    engine->UpdateHP();
}

// Several people may each have scheduled this call, hence the test for a removal already pending.
void CannonShellDmgCol::SelfDestruct() {
    if (!GetObject().DestroyPending()) Destroy(&GetObject());
}

void CannonShellDmgCol::Describe(TypeInfo<CannonShellDmgCol>& t) {
    t.Field("ShotByPlayer", &CannonShellDmgCol::ShotByPlayer)
        .Field("Gun42PounderType", &CannonShellDmgCol::Gun42PounderType)
        .Field("MortarCoehornType", &CannonShellDmgCol::MortarCoehornType)
        .Field("EnergyCloudType", &CannonShellDmgCol::EnergyCloudType)
        .Field("BlastRadius", &CannonShellDmgCol::BlastRadius)
        .Field("FromSoldierMotor", &CannonShellDmgCol::FromSoldierMotor)
        .Method("SelfDestruct", &CannonShellDmgCol::SelfDestruct);
}

REGISTER_COMPONENT(CannonShellDmgCol);
