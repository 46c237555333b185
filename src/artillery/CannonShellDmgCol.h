#pragma once
#include "platform/Component.h"

class SoldierMotor;

// A shell blast: a short-lived trigger that hurts each person, the player, vehicle, locomotive and
// oil installation entering it, by K over the distance clamped to BlastRadius, and pushes people
// away. A player's blast also reports, credits his kills and may start a war. Plain buildings and
// ships are never hurt here; the creator removes the blast (it removes itself 1 s after a person).
class CannonShellDmgCol : public Component {
public:
    bool ShotByPlayer = false;                 // set by the creator
    bool Gun42PounderType = false;             // heavy blast; set by the creator
    bool MortarCoehornType = false;            // medium blast
    bool EnergyCloudType = false;              // the strongest, with a far larger push
    float BlastRadius = 5.f;                   // metres: upper clamp of every distance, scale of the push
    Ref<SoldierMotor> FromSoldierMotor;        // the person handled last

    void OnTriggerEnter(Collider& other) override;
    void SelfDestruct();

    // K of a shell blast on a person, by the flags and whether he sits in a bunker.
    float PersonStrength(bool inBunker) const;
    // Experience of the player's blasts: only while flying or driving, a skill above the threshold.
    static void BlastSkillGain(float threshold);

    static void Describe(TypeInfo<CannonShellDmgCol>& t);

private:
    void HitPerson(Collider& other, bool sideOne);
    void HitPlayer(Collider& other);
    void HitVehicle(Collider& other);
    void HitTrain(Collider& other);
    float DistanceTo(const Collider& other) const;
};
