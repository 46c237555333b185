#pragma once
#include "platform/Component.h"

class AudioSource;
class MeshRenderer;

// A land mine: armed until its first explosion, then spent (invisible, its blast trigger on) and
// gone 4 s later. What sets it off is LandmineDetect's; whom the blast hurts, LandmineDmgCol's. An
// anti-tank mine goes off under vehicles only, an anti-personnel mine under people only. Only the
// player's own mines keep their warning label.
class LandmineControl : public Component {
public:
    ObjectRef WarningDisplayText;
    bool AntiTankMine = false;
    bool PlantedByPlayer = false;
    Ref<MeshRenderer> LandmineMeshRend;
    ObjectRef LandmineDmgCol;                  // the blast trigger, inactive until the explosion
    ObjectRef LandmineSmokeParticleSystem, LandmineFireParticleSystem;
    Ref<AudioSource> LandmineAudioSource;
    bool Exploded = false;

    void OnStart() override;

    // Once; later calls do nothing.
    void Explode();
    void SelfDestruct();

    static void Describe(TypeInfo<LandmineControl>& t);
};
