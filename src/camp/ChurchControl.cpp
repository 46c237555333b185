/*
 * Checks the game clock every 15 s and at noon starts the bells, which in the campaign may also
 * bring out soldiers. Control runs from MainTimer through CheckTime and StartRingingBells to
 * SpawnSovietSoldiers, with BellCooldown holding back repeats.
 */
#include "camp/ChurchControl.h"

#include "artillery/DestructionControl.h"
#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "frame/TimeManager.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "squad/SoldierManager.h"

// The routine is found by name, so the string must match the one registered in Describe.
void ChurchControl::OnEnable() { RestartRoutine("MainTimer"); }

Routine ChurchControl::MainTimer() {
    for (;;) {
        co_await Wait(15.f);
        CheckTime();
    }
}

void ChurchControl::CheckTime() {
    if (!TimeManager::Instance || TimeManager::Instance->GameHours != 12 || BellCooldown) return;
    // Set before the building is looked at, so a ruined church uses up its cooldown too. If the
    // clock still shows 12 when the 120 s end, the next check can ring again.
    BellCooldown = true;
    Invoke("BellsCooldownFalse", 120.f);
    StartRingingBells();
}

void ChurchControl::StartRingingBells() {
    const DestructionControl* building = RefDestructionControl.Get();
    if (!building) return;
    // Below 60 HP the church counts as ruined, with neither bells nor soldiers; at exactly 60 it
    // still rings.
    if (building->HP < 60.f) {
        Destroyed = true;
        return;
    }
    if (AudioSource* bells = BellAudioSource.Get(); bells && SoundClips::Instance)
        bells->PlayOneShot(BigChurch ? SoundClips::Instance->RussianChurchBellLong : SoundClips::Instance->RussianChurchBellShort);
    const bool campaign = GameManager::Instance && GameManager::Instance->GameMode == 0;
    // Does not depend on the sound: soldiers can appear even when the audio source or the clips
    // are missing.
    if (Random::Value() > 0.66f && campaign) SpawnSovietSoldiers();
}

void ChurchControl::SpawnSovietSoldiers() {
    const SoldierManager* soldiers = SoldierManager::Instance;
    if (!soldiers) return;
    const int count = Random::Value() < 0.5f ? 3 : 2;
    const Vector3 door = GetTransform().Position() + 12.f * GetTransform().Forward();
    for (int i = 0; i < count; ++i) {
        // The bounds are cumulative, so each share is the gap to the one before: 50, 8, 4, 18, 15
        // and 5 in 100. A draw of 60 fails <= 58, passes <= 62 and gives an officer.
        const int draw = Random::RangeInclusive(1, 100);
        SoldierSpawnPrefab = draw <= 50   ? soldiers->SovietSoldierPrefab
                             : draw <= 58 ? soldiers->SniperSovietPrefab
                             : draw <= 62 ? soldiers->OfficerSovietPrefab
                             : draw <= 80 ? soldiers->MGSovietPrefab
                             : draw <= 95 ? soldiers->ArtilleristSovietPrefab
                                          : soldiers->FlagbearerSovietPrefab;
        // An empty template costs the group that man; there is no second draw.
        if (!SoldierSpawnPrefab) continue;
        if (Object* made = GetObject().GetWorld().Instantiate(SoldierSpawnPrefab, door, Quaternion(1.f, 0.f, 0.f, 0.f)))
            Soldier = made;
    }
}

void ChurchControl::BellsCooldownFalse() { BellCooldown = false; }

void ChurchControl::Describe(TypeInfo<ChurchControl>& t) {
    using C = ChurchControl;
    t.Field("RefDestructionControl", &C::RefDestructionControl)
        .Field("BigChurch", &C::BigChurch)
        .Field("BellAudioSource", &C::BellAudioSource)
        .Field("BellCooldown", &C::BellCooldown)
        .Field("Destroyed", &C::Destroyed)
        .Field("SoldierSpawnPrefab", &C::SoldierSpawnPrefab)
        .Field("Soldier", &C::Soldier);
    t.Method("CheckTime", &C::CheckTime)
        .Method("StartRingingBells", &C::StartRingingBells)
        .Method("BellsCooldownFalse", &C::BellsCooldownFalse)
        .Method("SpawnSovietSoldiers", &C::SpawnSovietSoldiers);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(ChurchControl);
