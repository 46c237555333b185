/*
 * Sets off a mine against the object handed to MineExplosion, then removes it in two timed steps.
 * The explosion spawns the effects, hurts and pushes a ship, and hides the mine, while the object
 * itself stays until the sound and effects have had their time. Exploded makes later calls return
 * at once.
 */
#include "naval/TorpedoMineControl.h"

#include "frame/GameManager.h"
#include "naval/IroncladControl.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"

namespace {

constexpr float Damage = 50.f, BlastForce = 1000.f, BlastRadius = 8.f;

} // namespace

void TorpedoMineControl::OnStart() {
    // With no GameManager the player counts as the other side, so a mine of Faction 1 shows its
    // label.
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    Show(TextDisplay, soviet ? Faction != 1 : Faction == 1);
}

void TorpedoMineControl::MineExplosion(Object& shiphit) {
    if (Exploded) return;
    ExplosionParticles();
    // An object without an IroncladControl still sets the mine off, but takes neither damage nor
    // push.
    if (IroncladControl* ship = shiphit.GetComponent<IroncladControl>()) {
        ship->HP -= Damage;
        ship->UpdateHP();
        if (ship->BoatRigidbody) ship->BoatRigidbody->AddExplosionForce(BlastForce, GetTransform().Position(), BlastRadius);
    }
    if (ExplosionAudioSource) ExplosionAudioSource->SetEnabled(true);
    Show(MineMeshes, false);
    // The object lives on for 9 s, so its collider goes off now, or the hidden mine would still be
    // touched.
    if (CapsuleCol) CapsuleCol->SetEnabled(false);
    // The effects must go before the mine, because this component holds the references needed to
    // destroy them.
    Invoke("DestroyParticles", 8.f);
    Invoke("SelfDestruct", 9.f);
    Exploded = true;
}

void TorpedoMineControl::ExplosionParticles() {
    World& world = GetObject().GetWorld();
    const Vector3 at = GetTransform().Position();
    const Quaternion upright{1.f, 0.f, 0.f, 0.f};
    if (MineExplosionBlastPrefab) MineExplosionBlast = world.Instantiate(MineExplosionBlastPrefab, at, upright);
    if (MineExplosionShockwavePrefab) MineExplosionShockwave = world.Instantiate(MineExplosionShockwavePrefab, at, upright);
    if (MineExplosionSmokePrefab) MineExplosionSmoke = world.Instantiate(MineExplosionSmokePrefab, at, upright);
}

void TorpedoMineControl::DestroyParticles() {
    World& world = GetObject().GetWorld();
    // A prefab that was not set leaves its reference empty, and that effect is skipped.
    for (const ObjectRef* effect : {&MineExplosionBlast, &MineExplosionShockwave, &MineExplosionSmoke})
        if (*effect) world.Destroy(**effect);
}

void TorpedoMineControl::SelfDestruct() { GetObject().GetWorld().Destroy(GetObject()); }

void TorpedoMineControl::Describe(TypeInfo<TorpedoMineControl>& t) {
    using C = TorpedoMineControl;
    t.Field("Faction", &C::Faction)
        .Field("Exploded", &C::Exploded)
        .Field("MineMeshes", &C::MineMeshes)
        .Field("CapsuleCol", &C::CapsuleCol)
        .Field("MineExplosionBlastPrefab", &C::MineExplosionBlastPrefab)
        .Field("MineExplosionShockwavePrefab", &C::MineExplosionShockwavePrefab)
        .Field("MineExplosionSmokePrefab", &C::MineExplosionSmokePrefab)
        .Field("MineExplosionBlast", &C::MineExplosionBlast)
        .Field("MineExplosionShockwave", &C::MineExplosionShockwave)
        .Field("MineExplosionSmoke", &C::MineExplosionSmoke)
        .Field("TextDisplay", &C::TextDisplay)
        .Field("ExplosionAudioSource", &C::ExplosionAudioSource);
    t.Method("ExplosionParticles", &C::ExplosionParticles)
        .Method("DestroyParticles", &C::DestroyParticles)
        .Method("SelfDestruct", &C::SelfDestruct);
}

REGISTER_COMPONENT(TorpedoMineControl);
