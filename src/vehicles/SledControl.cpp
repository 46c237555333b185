/*
 * Does two separate jobs for a sled: a timed check that offers it to the player, and a bend of its
 * animal string worked out each frame. The offer goes through the near panel and SledManager's
 * ActiveSled. PlayerRiding steers both: it keeps the panel from being shown, holds the claim on
 * the sled when the check finds him outside the square, and lets the string bend.
 */
#include "vehicles/SledControl.h"

#include <algorithm>
#include <cmath>

#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"
#include "vehicles/SledManager.h"
#include "vehicles/SledUI.h"

namespace {
ObjectRef NearPanel() { return SledUI::Instance ? SledUI::Instance->NearSledUI : ObjectRef(); }
} // namespace

void SledControl::OnStart() {
    if (SledNr == 1) StartRoutine("PlayerAreaCheckTimer");
}

Routine SledControl::PlayerAreaCheckTimer() {
    for (;;) {
        // Read anew each round, so a changed interval counts from the next wait.
        co_await Wait(static_cast<float>(poschecktime));
        CheckArea();
    }
}

// Near within a square round the sled, whatever the height.
void SledControl::CheckArea() {
    const Object* player = PlayerMotor::Player.Get();
    SledManager* sleds = SledManager::Instance;
    if (!player || !sleds) return;
    const Vector3 d = player->GetTransform().Position() - GetTransform().Position();
    const float range = static_cast<float>(Arearange);
    // At the default range of 4, offsets of 3 and 3 are near, while exactly 4 on either axis is
    // not.
    if (std::fabs(d.x) < range && std::fabs(d.z) < range) {
        PlayerNear = true;
        // With the panel up the check ends here and ActiveSled stays as it is. With it down the
        // sled is claimed again, ridden or not.
        if (Shown(NearPanel())) return;
        if (!PlayerRiding) Show(NearPanel(), true);
        sleds->ActiveSled = this;
        return;
    }
    PlayerNear = false;
    // The sled he rides stays his, however the check's square is drawn.
    if (sleds->ActiveSled.Get() == this && !PlayerRiding) {
        // Only its own claim is given up, so another sled's offer and panel stay.
        sleds->ActiveSled = nullptr;
        Show(NearPanel(), false);
    }
}

void SledControl::OnFrame() {
    if (PlayerRiding) Bend(Time::DeltaTime());
}

// The string follows the stick and straightens slowly once it is let go.
void SledControl::Bend(float dt) {
    const float h = PlayerMotor::h;
    // Closes a share of the gap each frame: at a dt of 0.02 s a full push takes the bend from 0 to
    // 0.08. The limit of 1 stops a frame longer than 0.25 s from overshooting the stick. Once
    // released, a bend of 1 runs back in about a second and rests within 0.05 of straight, which
    // keeps it from flickering round zero.
    if (h != 0.f) DogColBaseRotation += (h - DogColBaseRotation) * std::min(1.f, 4.f * dt);
    else if (DogColBaseRotation < -0.05f) DogColBaseRotation += dt;
    else if (DogColBaseRotation > 0.05f) DogColBaseRotation -= dt;
    const float bend = DogColBaseRotation;
    // The further ahead a section is, the more it swings. At a bend of 0.5 the front one turns 16
    // degrees and shifts 1.5 sideways, the rear one 8 degrees and 0.4.
    const struct {
        const ObjectRef& Section;
        float Yaw, X, Z;
    } sections[] = {{FrontDogCollider, 32.f, 3.f, 10.5f}, {MidDogCollider, 24.f, 1.8f, 7.f}, {RearDogCollider, 16.f, 0.8f, 3.5f}};
    for (const auto& s : sections) {
        Object* section = s.Section.Get();
        if (!section) continue;
        Transform& t = section->GetTransform();
        t.SetLocalEulerAngles({0.f, s.Yaw * bend, 0.f});
        // Set from the bend itself, not added to the last position, so no error builds up; the
        // height is kept.
        t.SetLocalPosition({s.X * bend, t.LocalPosition().y, s.Z});
    }
}

void SledControl::Describe(TypeInfo<SledControl>& t) {
    t.Field("PlayerRiding", &SledControl::PlayerRiding)
        .Field("SledIsDriving", &SledControl::SledIsDriving)
        .Field("SledNr", &SledControl::SledNr)
        .Field("Dogs", &SledControl::Dogs)
        .Field("FrontDogCollider", &SledControl::FrontDogCollider)
        .Field("MidDogCollider", &SledControl::MidDogCollider)
        .Field("RearDogCollider", &SledControl::RearDogCollider)
        .Field("DogPos", &SledControl::DogPos)
        .Field("DogsAttached", &SledControl::DogsAttached)
        .Field("DogColBaseRotation", &SledControl::DogColBaseRotation)
        .Field("Supplies", &SledControl::Supplies)
        .Field("Arearange", &SledControl::Arearange)
        .Field("poschecktime", &SledControl::poschecktime)
        .Field("PlayerNear", &SledControl::PlayerNear);
    t.Method("CheckArea", &SledControl::CheckArea);
    t.Routine("PlayerAreaCheckTimer", &SledControl::PlayerAreaCheckTimer);
}

REGISTER_COMPONENT(SledControl);
