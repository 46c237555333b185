/*
 * Keeps the two bullet lists and makes them reachable through Instance; the code that moves
 * bullets between them lives with their users.
 */
#include "infantry/AmmoPoolMG.h"

#include "infantry/MusketProjectile.h"
#include "platform/Describe.h"

AmmoPoolMG* AmmoPoolMG::Instance = nullptr;

void AmmoPoolMG::OnCreate() { Instance = this; }

void AmmoPoolMG::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AmmoPoolMG::Describe(TypeInfo<AmmoPoolMG>& t) {
    t.Field("ProjectilesFired", &AmmoPoolMG::ProjectilesFired).NoNullItems().Field("ProjectilesReady", &AmmoPoolMG::ProjectilesReady).NoNullItems();
}

REGISTER_COMPONENT(AmmoPoolMG);
