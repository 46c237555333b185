/*
 * Counts down an installation's hit points and carries out its single destruction. Damage arrives
 * through InflictDamageUpdateHP, but Destruction can also be called directly, whatever hit points
 * remain. It tells the facility, lights fire and smoke, each with its own end timer, and last puts
 * the wreck in place of the intact parts.
 */
#include "artillery/DestructionControlOil.h"

#include "nation/OilInfrastructure.h"
#include "platform/Describe.h"
#include "platform/Transform.h"
#include "platform/World.h"

void DestructionControlOil::InflictDamageUpdateHP(float damage) {
    // A shell blast's 40 points take the default 100 to 60, 20 and -20, so the third blast
    // destroys it. Hit points may go on falling below zero afterwards.
    HP -= damage;
    if (HP <= 0.f) Destruction();
}

void DestructionControlOil::Destruction() {
    // Later hits find it destroyed: the facility hears of it once, the fire starts once.
    if (Destroyed) return;
    // Set before the facility is told, so a call coming back from there would stop at the test
    // above.
    Destroyed = true;
    if (RefOilInfrastructure) RefOilInfrastructure->DestructionDamage();
    StartFireAndSmoke();
    // Without a wrecked model the intact parts stay in view, though fire and smoke have already
    // started.
    if (!FireDmgPrefab) return;
    for (const ObjectRef& part : OriginalObjects)
        if (part) part->SetActive(false);
    const Transform& at = GetTransform();
    SpawnObjectFireDmg = Instantiate(FireDmgPrefab, at.Position(), at.Rotation(), &GetObject());
}

void DestructionControlOil::StartFireAndSmoke() {
    if (FireStarted) return;
    FireStarted = true;
    ParticleSpawnPos = ParticleSpawnPosObj ? ParticleSpawnPosObj->GetTransform().Position() : GetTransform().Position();
    // A pitch of -90 degrees turns the forward axis to point straight up.
    const Quaternion rising = Math::Euler(Vector3(-90.f, 0.f, 0.f));
    if (FirePrefab) {
        Fire = Instantiate(FirePrefab, ParticleSpawnPos, rising);
        // Scheduled only if the effect was spawned; by default the smoke outlasts the fire by a
        // minute.
        Invoke("FireEnd", FireDuration);
    }
    if (SmokePrefab) {
        Smoke = Instantiate(SmokePrefab, ParticleSpawnPos, rising);
        Invoke("SmokeEnd", SmokeDuration);
    }
}

void DestructionControlOil::FireEnd() {
    if (Fire) Destroy(Fire.Get());
}

void DestructionControlOil::SmokeEnd() {
    if (Smoke) Destroy(Smoke.Get());
}

void DestructionControlOil::Describe(TypeInfo<DestructionControlOil>& t) {
    using D = DestructionControlOil;
    t.Field("RefOilInfrastructure", &D::RefOilInfrastructure)
        .Field("HP", &D::HP)
        .Field("Destroyed", &D::Destroyed)
        .Field("OriginalObjects", &D::OriginalObjects)
        .Field("FireDmgPrefab", &D::FireDmgPrefab)
        .Field("GasBottle", &D::GasBottle)
        .Field("SpawnObjectFireDmg", &D::SpawnObjectFireDmg)
        .Field("FireStarted", &D::FireStarted)
        .Field("FireDuration", &D::FireDuration)
        .Field("SmokeDuration", &D::SmokeDuration)
        .Field("FirePrefab", &D::FirePrefab)
        .Field("SmokePrefab", &D::SmokePrefab)
        .Field("Fire", &D::Fire)
        .Field("Smoke", &D::Smoke)
        .Field("ParticleSpawnPosObj", &D::ParticleSpawnPosObj)
        .Field("ParticleSpawnPos", &D::ParticleSpawnPos);
    t.Method("Destruction", &D::Destruction).Method("FireEnd", &D::FireEnd).Method("SmokeEnd", &D::SmokeEnd);
}

REGISTER_COMPONENT(DestructionControlOil);
