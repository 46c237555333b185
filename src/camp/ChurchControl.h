#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;
class DestructionControl;

// A village church: while its building stands it rings its bells at noon of the game clock, at most
// once in 120 s, and in the campaign now and then sends two or three Soviet soldiers out of its door.
class ChurchControl : public Component {
public:
    Ref<DestructionControl> RefDestructionControl;
    bool BigChurch = false;                    // the long peal
    Ref<AudioSource> BellAudioSource;
    bool BellCooldown = false;
    bool Destroyed = false;
    TemplateRef SoldierSpawnPrefab;            // the one drawn last
    ObjectRef Soldier;                         // the one spawned last

    void OnEnable() override;

    void CheckTime();
    void StartRingingBells();
    void BellsCooldownFalse();
    void SpawnSovietSoldiers();

    static void Describe(TypeInfo<ChurchControl>& t);

private:
    Routine MainTimer();
};
