#pragma once
#include "platform/Component.h"

// A destructible building: its hit points, what it is made of, its damage states and its fire.
// What hits it, and a house's own fire, are others'.
class DestructionControl : public Component {
public:
    float HP = 100.f;
    bool Bunker = false;                       // grenades do less to it
    bool Combustable = false;                  // fire grenades can set it alight
    bool HouseType = false;                    // part of an enterable house
    ObjectRef RefHouseControl;                 // that house
    float LightDamageHP = 60.f;                // at or below: light damage shows
    float HeavyDamageHP = 20.f;                // at or below: heavy damage shows
    ObjectRef IntactModel, LightDamageModel, HeavyDamageModel;
    ObjectRef FireEffect;
    float FireDuration = 60.f;                 // seconds; it collapses at 60 % of it

    // Takes a further 40 hit points and shows the damage state they have reached.
    void UpdateHP();
    // Sets the building alight once; later calls do nothing.
    void FireStart();
    void Collapse();
    void FireEnd();

    static void Describe(TypeInfo<DestructionControl>& t);

private:
    void ShowState(const ObjectRef& state);
    bool onFire = false;
};
