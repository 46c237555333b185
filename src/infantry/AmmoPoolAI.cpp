/*
 * Hands out bullets from a list of resting ones and refills it from a template when the front of
 * the list has nothing to give. A served bullet moves from the ready list to the fired list; new
 * ones join the back of the ready list. Nothing here moves a bullet back to the ready list.
 */
#include "infantry/AmmoPoolAI.h"

#include "infantry/MusketProjectile.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/World.h"

AmmoPoolAI* AmmoPoolAI::Instance = nullptr;

namespace {
constexpr int SupplyStep = 10;
}

void AmmoPoolAI::OnCreate() { Instance = this; }

void AmmoPoolAI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

MusketProjectile* AmmoPoolAI::GetRifleBullet() {
    // Only the front entry is tested. If it is gone while four good bullets wait behind it, this
    // call still yields none, but the refill drops the gone one and leaves 14 ready.
    if (!RifleBulletsReady.empty() && RifleBulletsReady.front()) {
        MusketProjectile* bullet = RifleBulletsReady.front().Get();
        RifleBulletsReady.erase(RifleBulletsReady.begin());
        RifleBulletsFired.push_back(bullet);
        return bullet;
    }
    // The caller gets nothing even though bullets are now ready, so it must cope with a null
    // result.
    IncreaseBulletSupply();
    return nullptr;
}

// New bullets rest where the template leaves them (inactive, as a bullet template should be) until
// a rifleman fires them.
void AmmoPoolAI::IncreaseBulletSupply() {
    if (!RifleProjectilePrefab) {
        Log::ProgrammingError("AmmoPoolAI.IncreaseBulletSupply: no RifleProjectilePrefab");
        return;
    }
    // A first entry that is gone would block the pool for good.
    DropMissing(RifleBulletsReady);
    for (int i = 0; i < SupplyStep; ++i) {
        Object* made = ::Instantiate(RifleProjectilePrefab, Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f), RifleBulletsFolder.Get());
        MusketProjectile* bullet = made ? made->GetComponent<MusketProjectile>() : nullptr;
        if (!bullet) {
            Log::ProgrammingError("AmmoPoolAI.IncreaseBulletSupply: template ", RifleProjectilePrefab.Name,
                                  " has no MusketProjectile");
            // Further copies would come from the same template and fail alike, so the first
            // failure ends the refill.
            return;
        }
        RifleBulletsReady.push_back(bullet);
        RifleBullet = made;
    }
}

void AmmoPoolAI::Describe(TypeInfo<AmmoPoolAI>& t) {
    t.Field("RifleProjectilePrefab", &AmmoPoolAI::RifleProjectilePrefab)
        .Field("RifleBullet", &AmmoPoolAI::RifleBullet)
        .Field("RifleBulletsFolder", &AmmoPoolAI::RifleBulletsFolder)
        .Field("RifleBulletsFired", &AmmoPoolAI::RifleBulletsFired).NoNullItems()
        .Field("RifleBulletsReady", &AmmoPoolAI::RifleBulletsReady).NoNullItems();
    t.Method("IncreaseBulletSupply", &AmmoPoolAI::IncreaseBulletSupply);
}

REGISTER_COMPONENT(AmmoPoolAI);
