#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class IroncladControl;
struct Collision;

// What a warship's hull running into something means, by the other's tag: aground, ramming an
// enemy (ironclads of kind 3, the damage growing with the closing speed) or spar-torpedoing it
// (torpedo boats: 100 hit points, re-armed after 60 s), a barge of the player's side offering him
// the tow, or a mine going off.
class IroncladCol : public Component {
public:
    Ref<IroncladControl> RefIroncladControl;
    bool RamCoolingDown = false;                   // the ram or the spar torpedo is spent
    ObjectRef TorpedoBoatCharge, TorpedoBoatRopes; // shown while armed
    ObjectRef RamParticles;

    void OnFrame() override;
    void OnCollisionEnter(const Collision& contact) override;

    void RamCollision(Object& ship);
    void RamReady();
    void RamParticlesDisable();
    void TowButtonDisable();
    void TowSalvageButtonDisable();

    static void Describe(TypeInfo<IroncladCol>& t);

private:
    // The hull's velocity as the last frame left it: a contact is heard after the steps that already
    // evened the hulls' speeds out.
    Vector3 lastVelocity{0.f};

    void RamAsMet(Object& ship);
    void Ram(Object& ship, const Vector3& own, const Vector3& other);
};
