/*
 * Moves one labourer by dividing the work between a slow timer and the frame step. IdleSpeedTimer
 * draws a walking speed and a turning rate every few seconds; OnFrame turns them into a heading
 * and a velocity on the rigid body while he is neither dead nor talking. Obstacle flags come in
 * from outside, and ObstacleTurns makes turning flags of them before the heading is worked out.
 * Opmode decides in both places whether he strolls or follows the player.
 */
#include "government/HumanMotor.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "government/HumanAI.h"
#include "government/SlaveManager.h"
#include "government/SlaveUI.h"
#include "platform/Animator.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

float Degrees(float radians) { return radians * 180.f / glm::pi<float>(); }

} // namespace

void HumanMotor::OnStart() { StartRoutine("IdleSpeedTimer"); }

void HumanMotor::OnFrame() {
    if (Dead) return;
    Transform& t = GetTransform();
    const Vector3 at = t.Position();
    if (!Talking) {
        ObstacleTurns();
        if (Opmode == 1) {
            const Vector3 toPlayer(PlayerMotor::PlayerPos.x - at.x, 0.f, PlayerMotor::PlayerPos.z - at.z);
            // The angle is measured from +z towards +x: a player due east (x 3, z 0) gives 90
            // degrees. With both differences 0 the angle would come out as 0 and snap him to face
            // +z, so he keeps his heading then.
            if (toPlayer.x != 0.f || toPlayer.z != 0.f)
                t.SetRotation(Math::Euler({0.f, Degrees(std::atan2(toPlayer.x, toPlayer.z)), 0.f}));
            // Squared level distance against 3 m squared; height is left out.
            if (glm::dot(toPlayer, toPlayer) > 9.f) Walk();
        } else if (Opmode == 0) {
            // A copy, so that the extra turn away from an obstacle lasts for this frame and the
            // drawn rate stays as it was. From a drawn rate of 0 the extra comes to 30 to 60
            // degrees per second.
            float r = RotationSpeed;
            if (TurningRight) r += 0.3f + Random::Range(0.f, 0.3f);
            else if (TurningLeft) r -= 0.3f + Random::Range(0.f, 0.3f);
            // At a rate of 0.6 and a frame of 0.02 s this is 1.2 degrees.
            const float turn = GetObject().GetWorld().DeltaTime() * r * 100.f;
            t.SetRotation(Math::Euler({0.f, turn, 0.f}) * t.Rotation());
            Walk();
        }
    } else if (!TalkingToHuman) {
        // He looks the player in the face, up or down as need be, and stands.
        const Vector3 d = PlayerMotor::PlayerPos - at;
        // The pitch is negated because a positive turn about x dips the forward axis. A player 4 m
        // off and 3 m higher gives about -37 degrees, which is a look upwards.
        const float level = std::sqrt(d.x * d.x + d.z * d.z);
        if (level > 0.f || d.y != 0.f)
            t.SetRotation(Math::Euler({-Degrees(std::atan2(d.y, level)), Degrees(std::atan2(d.x, d.z)), 0.f}));
    }
    // His own forward speed paces his steps: the world's z alone would freeze his legs walking east
    // and run them backwards walking south.
    if (Animator* animator = HumanAnimator.Get(); animator && HumanRigidBody)
        animator->SetFloat("WalkSpeed", glm::dot(HumanRigidBody->Velocity(), t.Forward()) * 0.5f);
}

// A turn ends as soon as the side that caused it is clear, even within the 1 s lock. The lock
// holds back new turns alone, so that he does not switch direction from frame to frame.
void HumanMotor::ObstacleTurns() {
    if (!FrontLCollision) TurningRight = false;
    if (!FrontRCollision) TurningLeft = false;
    if (JustChangedDirection || (!FrontLCollision && !FrontRCollision)) return;
    JustChangedDirection = true;
    Invoke("DelayTurnReset", 1.f);
    // One blocked side turns him to the other; with both blocked the timer's coin decides. Should
    // both turning flags end up set, OnFrame tests the right one first.
    const bool left = FrontLCollision && FrontRCollision ? LeftIfBothPositive : FrontRCollision;
    (left ? TurningLeft : TurningRight) = true;
}

// Replaces the whole velocity. A SpeedCurrent of 100 gives 2 m/s forward, and 1 m/s along his own
// down axis is added even when the speed is 0.
void HumanMotor::Walk() {
    if (!HumanRigidBody) return;
    const Transform& t = GetTransform();
    HumanRigidBody->SetVelocity(t.Forward() * (SpeedCurrent * 0.02f) - t.Up());
}

void HumanMotor::DelayTurnReset() { JustChangedDirection = false; }

Routine HumanMotor::IdleSpeedTimer() {
    for (;;) {
        co_await Wait(Random::Range(1.f, MotorTimerSeconds));
        // Flipped on roughly six passes in ten, so he does not take the same way out of every
        // corner.
        if (Random::Value() > 0.4f) LeftIfBothPositive = !LeftIfBothPositive;
        if (Opmode == 0) {
            SpeedCurrent = Random::Range(SpeedMinPct, SpeedMax);
            if (Random::Value() > MoveActivity) SpeedCurrent = 0.f;   // he stands this pass
            RotationSpeed = Random::Value() >= 0.6f ? Random::Range(-0.6f, 0.6f) * RotationSpeedFactor : 0.f;
        } else if (Opmode == 1) {
            RotationSpeed = Random::Range(-0.8f, 0.8f) * RotationSpeedFactor;
            SpeedCurrent = Random::Range(0.8f * SpeedMax, SpeedMax);
            // NearBase is looked at here alone, so the change waits for the end of a pass. The
            // speed and turning rate just drawn carry over into his work until the next pass.
            if (FromHumanAI && FromHumanAI->NearBase) Opmode = 0;   // brought to his work
        }
    }
}

// He is picked before the page opens, so that ActiveSlave already names him when it shows.
void HumanMotor::OnTouch() {
    if (SlaveManager::Instance) SlaveManager::Instance->ActiveSlave = &GetObject();
    if (SlaveUI::Instance) SlaveUI::Instance->ShowSlaveUI();
}

void HumanMotor::Describe(TypeInfo<HumanMotor>& t) {
    using H = HumanMotor;
    t.Field("FromHumanAI", &H::FromHumanAI)
        .Field("HumanAnimator", &H::HumanAnimator)
        .Field("HumanRigidBody", &H::HumanRigidBody)
        .Field("Opmode", &H::Opmode)
        .Field("SpeedMinPct", &H::SpeedMinPct)
        .Field("SpeedMax", &H::SpeedMax)
        .Field("SpeedCurrent", &H::SpeedCurrent)
        .Field("MoveActivity", &H::MoveActivity)
        .Field("RotationSpeed", &H::RotationSpeed)
        .Field("RotationSpeedFactor", &H::RotationSpeedFactor)
        .Field("MotorTimerSeconds", &H::MotorTimerSeconds)
        .Field("FrontLCollision", &H::FrontLCollision)
        .Field("FrontRCollision", &H::FrontRCollision)
        .Field("JustChangedDirection", &H::JustChangedDirection)
        .Field("TurningLeft", &H::TurningLeft)
        .Field("TurningRight", &H::TurningRight)
        .Field("LeftIfBothPositive", &H::LeftIfBothPositive)
        .Field("Talking", &H::Talking)
        .Field("TalkingToHuman", &H::TalkingToHuman)
        .Field("Dead", &H::Dead);
    // Invoke and StartRoutine ask for these by name; the strings must stay the same in both
    // places.
    t.Method("DelayTurnReset", &H::DelayTurnReset);
    t.Routine("IdleSpeedTimer", &H::IdleSpeedTimer);
}

REGISTER_COMPONENT(HumanMotor);
