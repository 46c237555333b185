/*
 * Runs a mine's single explosion: Explode sets its latch, hides the mesh, switches on the blast
 * trigger with the smoke and fire objects, plays the sound and books the removal of the object.
 */
#include "infantry/LandmineControl.h"

#include "frame/SoundClips.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Show.h"
#include "platform/World.h"

// PlantedByPlayer has to be set before this runs, since the label is decided here and not looked
// at again.
void LandmineControl::OnStart() {
    if (!PlantedByPlayer) Show(WarningDisplayText, false);
}

void LandmineControl::Explode() {
    if (Exploded) return;
    // LandmineDetect reads this flag too, so a spent mine ignores whoever enters during the
    // seconds it still exists.
    Exploded = true;
    if (LandmineMeshRend) LandmineMeshRend->SetEnabled(false);
    for (const ObjectRef* part : {&LandmineDmgCol, &LandmineSmokeParticleSystem, &LandmineFireParticleSystem}) Show(*part, true);
    if (LandmineAudioSource && SoundClips::Instance) LandmineAudioSource->PlayOneShot(SoundClips::Instance->CannonShellExplosion);
    // Booked by name: the string has to stay the same as the one Describe registers.
    Invoke("SelfDestruct", 4.f);
}

void LandmineControl::SelfDestruct() { Destroy(&GetObject()); }

void LandmineControl::Describe(TypeInfo<LandmineControl>& t) {
    t.Field("WarningDisplayText", &LandmineControl::WarningDisplayText)
        .Field("AntiTankMine", &LandmineControl::AntiTankMine)
        .Field("PlantedByPlayer", &LandmineControl::PlantedByPlayer)
        .Field("LandmineMeshRend", &LandmineControl::LandmineMeshRend)
        .Field("LandmineDmgCol", &LandmineControl::LandmineDmgCol)
        .Field("LandmineSmokeParticleSystem", &LandmineControl::LandmineSmokeParticleSystem)
        .Field("LandmineFireParticleSystem", &LandmineControl::LandmineFireParticleSystem)
        .Field("LandmineAudioSource", &LandmineControl::LandmineAudioSource)
        .Field("Exploded", &LandmineControl::Exploded);
    t.Method("Explode", &LandmineControl::Explode).Method("SelfDestruct", &LandmineControl::SelfDestruct);
}

REGISTER_COMPONENT(LandmineControl);
