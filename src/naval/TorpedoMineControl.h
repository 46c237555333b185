#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;
class CapsuleCollider;

// A floating naval mine. It goes off once, on the first ship whose hull touches it (the ship's
// collision handler calls MineExplosion), whatever that ship's side: 50 hit points, a shove, its
// effects, and it is gone 9 s later. A mine of the player's side shows its label.
class TorpedoMineControl : public Component {
public:
    int Faction = 0;
    bool Exploded = false;
    ObjectRef MineMeshes;
    Ref<CapsuleCollider> CapsuleCol;
    TemplateRef MineExplosionBlastPrefab, MineExplosionShockwavePrefab, MineExplosionSmokePrefab;
    ObjectRef MineExplosionBlast, MineExplosionShockwave, MineExplosionSmoke;
    ObjectRef TextDisplay;
    Ref<AudioSource> ExplosionAudioSource;     // plays as it is enabled

    void OnStart() override;

    void MineExplosion(Object& shiphit);
    void ExplosionParticles();
    void DestroyParticles();
    void SelfDestruct();

    static void Describe(TypeInfo<TorpedoMineControl>& t);
};
