#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class MusketProjectile;

// The riflemen's bullets. It grows by ten from its template whenever a rifleman finds it dry; that
// shot is lost and the next one is served.
class AmmoPoolAI : public Component {
public:
    static AmmoPoolAI* Instance;

    TemplateRef RifleProjectilePrefab;
    ObjectRef RifleBullet;                     // the bullet made last
    ObjectRef RifleBulletsFolder;              // parent of new bullets; optional
    std::vector<Ref<MusketProjectile>> RifleBulletsFired;
    std::vector<Ref<MusketProjectile>> RifleBulletsReady;

    void OnCreate() override;
    void OnDestroy() override;

    // The first resting bullet, now counted as fired; none (after adding ten) when the pool is dry.
    MusketProjectile* GetRifleBullet();
    void IncreaseBulletSupply();

    static void Describe(TypeInfo<AmmoPoolAI>& t);
};
