/*
 * Drives the sabre's animator and damage collider from one button. A press picks one of two raises
 * at random and starts the charge, OnFrame adds the time held, and the release opens the collider,
 * passes the charge to the animator as speed and plays the strike that matches the raise. The
 * animator's own flags remember which raise was chosen, and timed resets drop the strike again.
 * Parry and CommandCharge stand apart and only set their own flags.
 */
#include "player/SaberToolControl.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/Time.h"

SaberToolControl* SaberToolControl::Instance = nullptr;

namespace {
// A missing animator is passed over, so the timers and the collider work without one.
void SetBool(const Ref<Animator>& animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}
} // namespace

void SaberToolControl::OnCreate() { Instance = this; }

void SaberToolControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A held swing charges by the time held: a tap strikes just above 0.5, a second's hold at 1.5.
void SaberToolControl::OnFrame() {
    if (!SaberButtonIsDown) return;
    // The upper bound means that holding past one second adds nothing; 0.3 s of holding gives
    // about 0.8.
    StrikingForce = std::clamp(StrikingForce + Time::DeltaTime(), 0.5f, 1.5f);
}

void SaberToolControl::SaberButtonDownClick() {
    // Back to the minimum at each press, or the charge of the previous swing would carry into this
    // one.
    StrikingForce = 0.5f;
    SaberButtonIsDown = true;
    if (Random::Value() > 0.5f) AttackRaise();
    else AttackRaiseAlt();
}

// The blade's window is 1 s from this release, whatever the hold; a second strike inside it does
// not lengthen it.
void SaberToolControl::SaberButtonUpClick() {
    Show(SaberDmgCol, true);
    Invoke("DmgColOff", 1.f);
    SaberButtonIsDown = false;
    // Set before the strike begins, so the swing starts at its charged speed: a full 1.5 is three
    // times the minimum.
    if (SaberAnimator) SaberAnimator->SetFloat("AttackSpeed", StrikingForce);
    // No member stores which raise was picked, so it is read back from the animator. With no
    // animator the alternate branch runs and only queues its reset.
    if (SaberAnimator && SaberAnimator->GetBool("AttackRaise")) AttackStrike();
    else AttackStrikeAlt();
}

void SaberToolControl::AttackRaise() { SetBool(SaberAnimator, "AttackRaise", true); }
void SaberToolControl::AttackRaiseAlt() { SetBool(SaberAnimator, "AttackRaiseAlt", true); }

void SaberToolControl::AttackStrike() {
    // Both flags change in one call, so the animator goes from raise to strike without passing
    // through a state where neither is set.
    SetBool(SaberAnimator, "AttackStrike", true);
    SetBool(SaberAnimator, "AttackRaise", false);
    // The flag drops after half a second, while the collider stays on for the full second counted
    // from the release.
    Invoke("ResetAttackStrike", 0.5f);
}

void SaberToolControl::AttackStrikeAlt() {
    SetBool(SaberAnimator, "AttackStrikeAlt", true);
    SetBool(SaberAnimator, "AttackRaiseAlt", false);
    Invoke("ResetAttackStrikeAlt", 0.5f);
}

void SaberToolControl::ResetAttackStrike() { SetBool(SaberAnimator, "AttackStrike", false); }
void SaberToolControl::ResetAttackStrikeAlt() { SetBool(SaberAnimator, "AttackStrikeAlt", false); }
void SaberToolControl::DmgColOff() { Show(SaberDmgCol, false); }
// Has no timer: the parry holds until ResetParry is called, unlike the charge below, which ends
// itself after 1 s.
void SaberToolControl::Parry() { SetBool(SaberAnimator, "Parry", true); }
void SaberToolControl::ResetParry() { SetBool(SaberAnimator, "Parry", false); }

void SaberToolControl::CommandCharge() {
    SetBool(SaberAnimator, "CommandCharge", true);
    Invoke("ResetCommandCharge", 1.f);
}

void SaberToolControl::ResetCommandCharge() { SetBool(SaberAnimator, "CommandCharge", false); }

void SaberToolControl::Describe(TypeInfo<SaberToolControl>& t) {
    t.Field("SaberAnimator", &SaberToolControl::SaberAnimator)
        .Field("SaberButtonIsDown", &SaberToolControl::SaberButtonIsDown)
        .Field("StrikingForce", &SaberToolControl::StrikingForce)
        .Field("SaberDmgCol", &SaberToolControl::SaberDmgCol);
    // The reset methods and DmgColOff are listed under the same strings that the Invoke calls
    // pass, so a rename has to change both.
    t.Method("SaberButtonDownClick", &SaberToolControl::SaberButtonDownClick)
        .Method("SaberButtonUpClick", &SaberToolControl::SaberButtonUpClick)
        .Method("AttackRaise", &SaberToolControl::AttackRaise)
        .Method("AttackRaiseAlt", &SaberToolControl::AttackRaiseAlt)
        .Method("AttackStrike", &SaberToolControl::AttackStrike)
        .Method("AttackStrikeAlt", &SaberToolControl::AttackStrikeAlt)
        .Method("ResetAttackStrike", &SaberToolControl::ResetAttackStrike)
        .Method("ResetAttackStrikeAlt", &SaberToolControl::ResetAttackStrikeAlt)
        .Method("DmgColOff", &SaberToolControl::DmgColOff)
        .Method("Parry", &SaberToolControl::Parry)
        .Method("ResetParry", &SaberToolControl::ResetParry)
        .Method("CommandCharge", &SaberToolControl::CommandCharge)
        .Method("ResetCommandCharge", &SaberToolControl::ResetCommandCharge);
}

REGISTER_COMPONENT(SaberToolControl);
