#pragma once
// How a gun the player lays or moves by hand is put where it goes: a gun with a body is moved
// by its body, one without by its transform; moved, it rides 2 m ahead of him, facing his way.
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"

namespace gun_carry {

inline void Place(Object& object, const Vector3& position, const Quaternion& rotation) {
    if (auto* body = object.GetComponent<Rigidbody>()) body->Teleport(position, rotation);
    else object.GetTransform().SetPositionAndRotation(position, rotation);
}

// Its pitch kept, no roll.
inline void RideAhead(Object& gun) {
    const Object* player = PlayerMotor::Player.Get();
    if (!player) return;
    const Transform& at = player->GetTransform();
    const float pitch = gun.GetTransform().EulerAngles().x;
    Place(gun, at.Position() + 2.f * at.Forward(), Math::Euler({pitch, PlayerMotor::RotationY, 0.f}));
}

} // namespace gun_carry
