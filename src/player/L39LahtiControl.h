#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Resources.h"

// An anti-tank rifle standing on the ground or manned: once a second it looks for the player within
// 2 m and offers him its near panel; manned, it fires its shell from the muzzle.
class L39LahtiControl : public Component {
public:
    bool PlayerNear = false;                   // within 2 m at the last check
    bool PlayerOperating = false;              // the player mans this rifle
    int Type = 1;                              // 1 or 2, the model carried and set up
    ObjectRef AimCamera;                       // the camera mounted on the rifle
    TemplateRef L39ProjectilePrefab;
    ObjectRef L39Bullet;                       // the shell fired last
    ObjectRef BulletSpawnPos;                  // the muzzle
    std::string RifleModelName;                // shown on the carry panel
    ObjectRef FireParticles;                   // the muzzle flash

    void OnStart() override;

    Routine MainTimer();
    void CheckPlayerNear();
    void Fire();
    void FireParticlesDisable();

    static void Describe(TypeInfo<L39LahtiControl>& t);
};
