#pragma once
// GameMain's field gun worked as a player works it: taken from behind by its panel's button, laid
// by the left stick, and fired by its button once it is loaded.
#include <cmath>

#include <gtest/gtest.h>

#include "artillery/CannonControl.h"
#include "artillery/CannonProjectile.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace field_gun {
inline bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }
} // namespace field_gun

// A field-family gun (the gun line's field gun unless named), taken from behind: he walks round to
// its trail, up to it until its panel offers it, and mans it by the panel's button.
inline CannonControl& ManTheFieldGun(TestWorld& w, const char* name = "FinnishFieldGun") {
    using namespace walk_to;
    using field_gun::Shown;
    Object& gun = w.Find(name);
    const Transform& at = gun.GetTransform();
    const Vector3 trail = at.Position() - 4.f * at.Forward() - 3.f * at.Right();
    WalkTo(w, trail, [&] { return Level(PlayerAt(), trail) < 1.f; });
    WalkTo(w, at.Position(), [&] { return Shown(w, "OperateCannonButton"); });
    ui::Click(w.Find("OperateCannonButton"));
    EXPECT_TRUE(PlayerMotor::Instance->UsingCannon);
    return *gun.GetComponent<CannonControl>();
}

// With the left stick he swings the gun round to a compass heading in pushes that shorten as it
// comes on, and tilts the barrel by a push ahead (up) or back (down) held for the time given.
inline void Lay(TestWorld& w, CannonControl& gun, float heading, float tilt = 0.f, double tiltSeconds = 0.0) {
    using walk_to::Turn;
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    auto off = [&] { return Turn(gun.GetTransform().EulerAngles().y, heading); };
    for (int i = 0; i < 400 && std::fabs(off()) > 0.5f; ++i) {
        const float push = std::fabs(off()) > 5.f ? 200.f : 30.f;
        w.HoldStick(stick, {off() > 0.f ? push : -push, 0.f}, 0.1);
        w.Frames(1);
    }
    ASSERT_LE(std::fabs(off()), 0.5f) << "the gun lies on " << heading;
    if (tiltSeconds > 0.0) {
        w.HoldStick(stick, {0.f, tilt}, tiltSeconds);
        w.Frames(1);
    }
}

// Once the gun is loaded again he fires it by its button and watches the shell land.
inline CannonProjectile* Fire(TestWorld& w, CannonControl& gun) {
    Object& fire = w.Find("FireCannonButton");
    for (int i = 0; i < 40 && !fire.ActiveInHierarchy(); ++i) w.Seconds(0.5);
    EXPECT_TRUE(fire.ActiveInHierarchy()) << "the gun is loaded";
    ui::Press(fire);
    w.Frames(1);
    ui::Release(fire);
    w.Frames(1);
    Object* shell = gun.Projectile.Get();
    w.Seconds(1.5);
    return shell ? shell->GetComponent<CannonProjectile>() : nullptr;
}
