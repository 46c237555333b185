#pragma once
#include <vector>

#include "platform/Component.h"

class MusketProjectile;

// The player's bullets: those resting, first handed out next, and those in flight. The player's
// fire control takes them (and must find one there); a spent bullet brings itself back.
class AmmoPoolMG : public Component {
public:
    static AmmoPoolMG* Instance;

    std::vector<Ref<MusketProjectile>> ProjectilesFired;
    std::vector<Ref<MusketProjectile>> ProjectilesReady;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<AmmoPoolMG>& t);
};
