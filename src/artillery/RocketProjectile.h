#pragma once
#include "platform/Component.h"

class FlarePistolProjectileControl;

// A rocket in flight. Of its kinds only the signal flare (type 3) is worked here: it shows its
// side's flare, marks where it bursts for the artillery and goes 90 s after launch. The other
// rockets' flight and blast are the artillery's; whatever they strike or miss, they go 15 s after
// launch.
class RocketProjectile : public Component {
public:
    int ProjectileType = 1;                    // 3: the signal flare
    bool ShotByPlayer = false;
    bool ShotByShip = false;
    float FuseTime = 0.f;                      // the firing weapon's fuse setting
    Ref<FlarePistolProjectileControl> RefFlarePistolProjectileControl;
    ObjectRef FlareEffectFIN, FlareEffectRUS;  // the sides' air-support flares

    void OnStart() override;
    void OnCollisionEnter(const Collision& collision) override;

    void SelfDestruct();

    static void Describe(TypeInfo<RocketProjectile>& t);

private:
    bool burst = false;
};
