#include "artillery/CannonAI.h"

#include "artillery/CannonControl.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"

namespace {

constexpr int ArtilleryBranch = 3;

struct ReloadRange {
    float Min, Max;
};

// The player's reload by gun type, in the artillery branch and in any other.
ReloadRange PlayerReload(int cannonType, bool artilleryBranch) {
    switch (cannonType) {
    case 2: return artilleryBranch ? ReloadRange{4.f, 6.f} : ReloadRange{6.f, 8.f};
    case 3: return {1.f, 1.f};
    case 4: return {3.f, 4.f};
    case 5: return artilleryBranch ? ReloadRange{8.f, 10.f} : ReloadRange{2.f, 10.f};
    default: return artilleryBranch ? ReloadRange{6.f, 8.f} : ReloadRange{8.f, 10.f};
    }
}

} // namespace

void CannonAI::OnStart() { SetReloadRange(); }

void CannonAI::SetReloadRange() {
    const int type = FromCannonControl ? FromCannonControl->CannonType : 1;
    const bool artillery = GameManager::Instance && GameManager::Instance->ArmyBranchType == ArtilleryBranch;
    const ReloadRange r = PlayerReload(type, artillery);
    ReloadMin = r.Min;
    ReloadMax = r.Max;
}

Routine CannonAI::PlayerReloadTimer() {
    co_await Wait(Random::Range(ReloadMin, ReloadMax));
    CannonControl* gun = FromCannonControl.Get();
    if (gun && !gun->Destroyed) {
        gun->PlayerReloaded = true;
        if (GameMainUI::Instance) Show(GameMainUI::Instance->FireCannonButton, true);
    }
    StopRoutine("PlayerReloadTimer");
}

void CannonAI::Describe(TypeInfo<CannonAI>& t) {
    t.Field("FromCannonControl", &CannonAI::FromCannonControl)
        .Field("Detection", &CannonAI::Detection)
        .Field("TargetMain", &CannonAI::TargetMain)
        .Field("Targets", &CannonAI::Targets)
        .Field("CannonAudioSource", &CannonAI::CannonAudioSource)
        .Field("ReloadMin", &CannonAI::ReloadMin)
        .Field("ReloadMax", &CannonAI::ReloadMax)
        .Field("UsingSmokeAmmo", &CannonAI::UsingSmokeAmmo);
    t.Routine("PlayerReloadTimer", &CannonAI::PlayerReloadTimer);
}

REGISTER_COMPONENT(CannonAI);
