#pragma once
#include "platform/Component.h"

class SoldierAI;

// A grenade's blast: a short-lived trigger that hurts each soldier, the player, vehicle and oil
// installation entering it by K / clamp(distance, 0.25 m, 3 m), K 250 for a heavy blast, else 125,
// and pushes people away. A player's blast also says what it hit and counts his kills. How long it
// lives is the grenade's (and its own 0.25 s after a person or vehicle).
class HandGrenadeDmgCol : public Component {
public:
    bool ShotByPlayer = false;
    bool UnionTypeGrenade = false;             // heavy blast
    bool HouseFire = false;                    // the player does not end it
    Ref<SoldierAI> RefSoldierAI;               // the side-1 soldier killed last

    void OnTriggerEnter(Collider& other) override;
    void SelfDestruct();

    // The harm at a distance from the blast.
    static float DamageAt(float distance, bool heavy);

    static void Describe(TypeInfo<HandGrenadeDmgCol>& t);

private:
    void HitPerson(Object& victim, float damage);
    void HitPlayer(Collider& other, float damage);
    void HitVehicle(Object& other);
};
