#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;

// A destructible building: its hit points, two damage states that swap its look for damaged models
// (never back), and a fire that collapses it into burnt remains. What hits it, a camp house's own
// fire and the reactor's meltdown (set off by the reactor building's first damage) are others';
// blasts leave it alone (only direct hits count).
class DestructionControl : public Component {
public:
    float HP = 100.f;
    int State = 0;                             // 0 intact, 1 light damage, 2 heavy damage
    float LightDmgHP = 60.f;                   // at or below: light damage
    float HeavyDmgHP = 20.f;                   // at or below, from light damage: heavy damage
    std::vector<ObjectRef> OriginalObjects;    // the intact building's parts
    TemplateRef LightDmgPrefab, LightDmgAltPrefab, HeavyDmgPrefab, FireDmgPrefab;
    ObjectRef SpawnObjectLightDmg, SpawnObjectHeavyDmg, SpawnObjectFireDmg;
    bool Bunker = false;                       // grenades do less to it
    bool Combustable = false;                  // fire bottles can set it alight
    Ref<AudioSource> AudioToStop;              // the intact building's sound, stopped at light damage
    bool FireStarted = false;
    int FireDuration = 60;                     // seconds; it collapses at 60 % of it
    TemplateRef FirePrefab;
    ObjectRef Fire;
    bool HouseType = false;                    // a camp house: a fire bottle also runs its own fire
    ObjectRef RefHouseControl;                 // that house
    bool NuclearReactor = false;               // light damage starts the meltdown

    // One hit: 40 hit points and at most one step of the damage state. Heavier callers take their
    // damage from HP first.
    void UpdateHP();
    // Sets the building alight once; later calls do nothing.
    void FireStart();
    void CollapseByFire();
    void FireEnd();

    static void Describe(TypeInfo<DestructionControl>& t);

private:
    void LightDamage();
    void HeavyDamage();
};
