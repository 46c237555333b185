/*
 * Turns a hull contact into grounding, ram or torpedo damage, a tow offer or a mine blast, chosen
 * by the tag of the object touched. OnFrame keeps the ship's velocity from before the contact;
 * OnCollisionEnter hands it through RamAsMet to Ram, which does the damage, while RamCollision
 * enters the same Ram with velocities read at the call. RamCoolingDown is shared by the spar
 * torpedo and the ram: Ram sets it and RamReady, run by a timer, clears it. The names given to
 * Invoke match the methods registered in Describe.
 */
#include "naval/IroncladCol.h"

#include <algorithm>
#include <cmath>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/IroncladMotor.h"
#include "naval/ShipUI.h"
#include "naval/TorpedoMineControl.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/SkillManager.h"

namespace {

// RamSpeed is compared with the rammer's own speed, not the closing speed. At 5 points per unit of
// closing speed the cap is reached at 20.
constexpr float TorpedoDamage = 100.f, RamSpeed = 10.f, MaxRamDamage = 100.f;

// A barge he could tow: one of his side, as the ships count sides (1 the Finnish side, any other
// the Soviet one).
bool OfHisSide(const IroncladControl& barge) {
    // Without a GameManager the player counts as side 1, so a barge of side 1 is then his.
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    return soviet ? barge.Faction != 1 : barge.Faction == 1;
}

void Reward(float xp, const char* text) {
    if (SkillManager* skills = SkillManager::Instance) {
        skills->Xp += xp;
        skills->UpdateRank();
    }
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(text);
}

} // namespace

void IroncladCol::OnFrame() {
    if (const IroncladControl* own = RefIroncladControl.Get(); own && own->BoatRigidbody) lastVelocity = own->BoatRigidbody->Velocity();
}

// Uses the velocities both hulls had before the contact. A ship without an IroncladCol gives its
// body's present velocity, and one without a body counts as standing still.
void IroncladCol::RamAsMet(Object& ship) {
    const IroncladCol* theirs = ship.GetComponent<IroncladCol>();
    const IroncladControl* other = ship.GetComponent<IroncladControl>();
    const Vector3 velocity = theirs ? theirs->lastVelocity
                             : other && other->BoatRigidbody ? other->BoatRigidbody->Velocity() : Vector3(0.f);
    Ram(ship, lastVelocity, velocity);
}

void IroncladCol::OnCollisionEnter(const Collision& contact) {
    IroncladControl* own = RefIroncladControl.Get();
    if (!own) return;
    // A ship is touched on its hull or on a deck collider below its body.
    Object* touched = &contact.GetObject();
    if (!touched->GetComponent<IroncladControl>())
        if (Rigidbody* body = contact.Body(); body && body->GetObject().GetComponent<IroncladControl>()) touched = &body->GetObject();
    const std::string& tag = touched->Tag;
    if (tag == "Terrain") {
        own->TerrainCollision();
    } else if (tag == "Ironclad" || tag == "Steamer") {
        if (own->ShipType == 3 && touched->GetComponent<IroncladControl>()) RamAsMet(*touched);
    } else if (tag == "MortarBarge") {
        IroncladControl* barge = touched->GetComponent<IroncladControl>();
        if (!barge) return;
        // A barge of the other side is a target for type 3 and the branch ends there, so it is not
        // offered for towing.
        if (barge->Faction != own->Faction) {
            if (own->ShipType == 3) RamAsMet(*touched);
            return;
        }
        ShipUI* ui = ShipUI::Instance;
        // Sharing this ship's side is not enough: the barge must be on the player's side too.
        // While the barge panel is up he already has one in tow, and no second is offered.
        if (!OfHisSide(*barge) || (ui && Shown(ui->MortarBargeUI))) return;
        if (ui) Show(ui->TowBargeButton, true);
        if (IroncladManager::Instance) IroncladManager::Instance->ActiveBarge = touched;
        Invoke("TowButtonDisable", 4.f);
    } else if (tag == "Mine") {
        if (TorpedoMineControl* mine = touched->GetComponent<TorpedoMineControl>()) mine->MineExplosion(own->GetObject());
    }
}

// Reads both velocities at the moment of the call instead of the ones OnFrame kept; a missing body
// counts as zero.
void IroncladCol::RamCollision(Object& ship) {
    const IroncladControl* own = RefIroncladControl.Get();
    const IroncladControl* other = ship.GetComponent<IroncladControl>();
    const Vector3 mine = own && own->BoatRigidbody ? own->BoatRigidbody->Velocity() : Vector3(0.f);
    const Vector3 theirs = other && other->BoatRigidbody ? other->BoatRigidbody->Velocity() : Vector3(0.f);
    Ram(ship, mine, theirs);
}

// A torpedo boat spends its charge at whatever speed it touches, while other ships need speed and
// do damage by it. Small gunboats do neither, and the test for them comes first.
void IroncladCol::Ram(Object& ship, const Vector3& velocity, const Vector3& theirs) {
    if (!RefIroncladControl) return;
    IroncladControl& own = *RefIroncladControl;
    IroncladControl* other = ship.GetComponent<IroncladControl>();
    if (!other || own.GunBoatSmall) return;
    if (own.TorpedoBoat) {
        if (RamCoolingDown) return;
        Show(RamParticles, true);
        Invoke("RamParticlesDisable", 4.f);
        RamCoolingDown = true;
        own.TorpedoBoatChargeCoolingDown = true;
        // RamReady serves both weapons, after 60 s here and 5 s for a ram; the TorpedoBoat flag
        // decides which branch a ship takes.
        Invoke("RamReady", 60.f);
        Show(TorpedoBoatCharge, false);
        Show(TorpedoBoatRopes, false);
        if (other->Faction == own.Faction) return;   // spent on a friend, without harm
        other->HP -= TorpedoDamage;
        other->UpdateHP();
        if (own.FromIroncladMotor && own.FromIroncladMotor->MainAudioSource && SoundClips::Instance)
            own.FromIroncladMotor->MainAudioSource->PlayOneShot(SoundClips::Instance->CannonShellExplosion);
        if (own.PlayerSailing) Reward(TorpedoDamage, "Enemy vessel Torpedoed!");
        return;
    }
    if (RamCoolingDown || other->Faction == own.Faction) return;
    // The harm comes from the ship that moves: one lying still and struck deals nothing back
    // through its own handler.
    if (glm::length(velocity) <= RamSpeed) return;
    Show(RamParticles, true);
    Invoke("RamParticlesDisable", 2.f);
    // The length of the velocity difference is the closing speed. Following at 12 a ship that
    // makes 4 gives 8 and 40 points; meeting it head-on at 12 against 10 gives 22, and 110 is cut
    // to 100.
    const float damage = std::min(5.f * glm::length(velocity - theirs), MaxRamDamage);
    // Below a closing speed of 1 it is a mere touch: the particles have shown, but no cooldown
    // starts, so a harder blow can still count at once.
    if (damage < 5.f) return;
    RamCoolingDown = true;
    Invoke("RamReady", 5.f);
    other->HP -= damage;
    other->UpdateHP();
    // The experience is the damage rounded to a whole number, regardless of how few hit points the
    // target had left.
    if (own.PlayerSailing) Reward(std::nearbyint(damage), "Enemy vessel rammed!");
}

// Ends either cooldown. The charge and its ropes come back into sight on torpedo boats alone, so
// an ordinary ram does not bring them up.
void IroncladCol::RamReady() {
    RamCoolingDown = false;
    IroncladControl* own = RefIroncladControl.Get();
    if (!own) return;
    own->TorpedoBoatChargeCoolingDown = false;
    if (!own->TorpedoBoat) return;
    Show(TorpedoBoatCharge, true);
    Show(TorpedoBoatRopes, true);
}

void IroncladCol::RamParticlesDisable() { Show(RamParticles, false); }

void IroncladCol::TowButtonDisable() {
    if (ShipUI::Instance) Show(ShipUI::Instance->TowBargeButton, false);
}

void IroncladCol::TowSalvageButtonDisable() {
    if (ShipUI::Instance) Show(ShipUI::Instance->TowSalvageButton, false);
}

void IroncladCol::Describe(TypeInfo<IroncladCol>& t) {
    using C = IroncladCol;
    t.Field("RefIroncladControl", &C::RefIroncladControl)
        .Field("RamCoolingDown", &C::RamCoolingDown)
        .Field("TorpedoBoatCharge", &C::TorpedoBoatCharge)
        .Field("TorpedoBoatRopes", &C::TorpedoBoatRopes)
        .Field("RamParticles", &C::RamParticles);
    // RamReady, RamParticlesDisable and TowButtonDisable are also the strings passed to Invoke
    // above; rename them in both places.
    t.Method("RamReady", &C::RamReady)
        .Method("RamParticlesDisable", &C::RamParticlesDisable)
        .Method("TowButtonDisable", &C::TowButtonDisable)
        .Method("TowSalvageButtonDisable", &C::TowSalvageButtonDisable);
}

REGISTER_COMPONENT(IroncladCol);
