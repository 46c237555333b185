#pragma once
// Walking as a player walks, by the sticks alone: he turns with short pushes of the right stick
// until he faces a spot, and walks on to it in short pushes of the left, turning to it again as he
// goes, until he is there or what he came for holds.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace walk_to {

inline Vector3 PlayerAt() { return PlayerMotor::Player->GetTransform().Position(); }

inline float Level(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Compass degrees (0 north, 90 east) of a level way, and the turn from one heading to another.
inline float Bearing(const Vector3& way) {
    const float degrees = std::atan2(way.x, way.z) * 57.29578f;
    return degrees < 0.f ? degrees + 360.f : degrees;
}
inline float Turn(float from, float to) { return std::remainder(to - from, 360.f); }

} // namespace walk_to

inline void Face(TestWorld& w, const Vector3& spot, float within = 4.f) {
    using namespace walk_to;
    const Vector2 stick = ui::Center(w.Find("RightStick"));
    auto off = [&] { return Turn(Bearing(PlayerMotor::Player->GetTransform().Forward()), Bearing(spot - PlayerAt())); };
    for (int i = 0; i < 300 && std::fabs(off()) > within; ++i) {
        const float push = std::fabs(off()) > 30.f ? 60.f : std::fabs(off()) > 4.f ? 25.f : 16.f;   // fine pushes to aim
        w.HoldStick(stick, {off() > 0.f ? push : -push, 0.f}, 0.05, 2);
        w.Frames(1);
    }
    ASSERT_LE(std::fabs(off()), within) << "he faces the spot";
}

inline void WalkTo(TestWorld& w, const Vector3& spot, const std::function<bool()>& arrived) {
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    for (int i = 0; i < 200 && !arrived(); ++i) {
        if (i % 4 == 0) {
            ASSERT_NO_FATAL_FAILURE(Face(w, spot));
        }
        w.HoldStick(stick, {0.f, 100.f}, 0.2);
        w.Frames(1);
    }
    ASSERT_TRUE(arrived()) << "walking to " << spot.x << ", " << spot.z << " from " << walk_to::PlayerAt().x << ", "
                           << walk_to::PlayerAt().z;
}

// Walks up to what may itself be moving, facing it again every few pushes, until within reach.
inline bool WalkUpTo(TestWorld& w, const Object& target, float within) {
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    auto distance = [&] { return walk_to::Level(target.GetTransform().Position(), walk_to::PlayerAt()); };
    for (int i = 0; i < 1200 && distance() > within; ++i) {
        if (i % 4 == 0) Face(w, target.GetTransform().Position());
        w.HoldStick(stick, {0.f, 100.f}, 0.2);
        w.Frames(1);
    }
    return distance() <= within;
}

// Aims as a player does before a shot: after a breath, one finger held on the right stick steers
// the view across and up or down until the eye looks at the spot, then lifts. Face's short pushes
// would not do here: two quick light touches of that stick are its double tap, which fires the
// weapon in hand.
inline void AimAt(TestWorld& w, const Vector3& spot, float within = 1.f) {
    using namespace walk_to;
    const Vector2 stick = ui::Center(w.Find("RightStick"));
    const Transform& eye = PlayerMotor::Instance->Head->GetTransform();
    auto across = [&] { return Turn(Bearing(eye.Forward()), Bearing(spot - eye.Position())); };
    auto up = [&] {
        const Vector3 to = spot - eye.Position(), f = eye.Forward();
        return (std::atan2(to.y, std::hypot(to.x, to.z)) - std::atan2(f.y, std::hypot(f.x, f.z))) * 57.29578f;
    };
    auto push = [&](float off) {
        if (std::fabs(off) < within * 0.5f) return 0.f;
        return std::copysign(std::clamp(16.f + 2.f * std::fabs(off), 16.f, 60.f), off);
    };
    w.Seconds(0.5);
    w.FingerDown(2, stick);
    w.Frames(1);
    for (int i = 0; i < 600 && (std::fabs(across()) > within || std::fabs(up()) > within); ++i) {
        w.FingerMove(2, stick + Vector2(push(across()), push(up())));
        w.Frames(1);
    }
    w.FingerMove(2, stick);
    w.Frames(1);
    w.FingerUp(2, stick);
    w.Frames(1);
    ASSERT_LE(std::fabs(across()), within) << "he aims across at the spot";
    ASSERT_LE(std::fabs(up()), within) << "he aims up or down at the spot";
}
