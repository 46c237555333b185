#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;
class MeshRenderer;
class Rigidbody;
class Terrain;

// Every thrown explosive or fire bomb. It tumbles through the air and explodes on its first
// contact (there is no fuse); the contact that explodes it also harms a vehicle or a building by
// the grenade's type. The explosion spawns the blast trigger, the effects and, for heavy charges on
// the ground, a crater. Whatever happens, the grenade is gone 15 s after it started. Who throws it
// and how hard is the thrower's.
class HandGrenade : public Component {
public:
    Ref<Rigidbody> GrenadeRigidbody;
    bool ShotByPlayer = false;
    TemplateRef ExplosionParticleSystem, ExplosionSmokeLingerParticleSystem, FireParticleSystem;
    ObjectRef ExplosionParticles, ExplosionSmokeLingerParticles, FireParticles;
    TemplateRef HandGrenadeDmgColPrefab;
    ObjectRef ExplosionDmgCol;
    int GrenadeType = 0;                       // 1, 2 hand; 3 molotov; 4 fire bomb; 5..7 heavy charges
    Ref<MeshRenderer> RGD33_MeshRenderer;
    std::vector<ObjectRef> Meshes;             // a molotov's bottle parts
    std::vector<ObjectRef> FuseParticleSystems;
    Ref<AudioSource> ShellExplosionAudioSource;
    bool Exploded = false;
    Ref<Terrain> TerrainHit;

    void OnStart() override;
    void OnFrame() override;
    void OnCollisionEnter(const Collision& collision) override;

    void ExplodeShell();                       // once; later calls do nothing
    void SelfDestruct();
    void DestroyExplosionDmgCol();
    void DestroyExplosionParticle();
    void DestroyExplosionSmokeLingerParticles();
    void DestroyFireParticles();

    static void Describe(TypeInfo<HandGrenade>& t);

private:
    void HitVehicle(Object& other);
    void HitBuilding(Object& other);
};
