/*
 * Hands the flare's current position to the shared artillery manager on request.
 */
#include "artillery/FlarePistolProjectileControl.h"

#include "artillery/ArtilleryManager.h"
#include "platform/Describe.h"

void FlarePistolProjectileControl::MarkPosition() {
    // A later call replaces the earlier mark; without a manager nothing is marked.
    if (ArtilleryManager::Instance) ArtilleryManager::Instance->PlayerMarkPos = GetTransform().Position();
}

void FlarePistolProjectileControl::Describe(TypeInfo<FlarePistolProjectileControl>& t) {
    t.Method("MarkPosition", &FlarePistolProjectileControl::MarkPosition);
}

REGISTER_COMPONENT(FlarePistolProjectileControl);
