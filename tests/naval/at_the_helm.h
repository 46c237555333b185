#pragma once
// The harbour scene as --scene enters it: the player walks up the quay to the steamer Volkhov,
// boards her by the button, walks along her deck to the helm and takes it by the button.
#include <gtest/gtest.h>

#include <cmath>

#include "naval/IroncladControl.h"
#include "platform/Object.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace at_the_helm {

inline void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

inline Vector3 Where() { return PlayerMotor::Player->GetTransform().Position(); }

// Short pushes of the sticks towards a point on the deck until he is within a metre of it.
inline bool WalkAlongTheDeckTo(TestWorld& w, Vector3 goal) {
    const Vector2 left = ui::Center(w.Find("LeftStick")), right = ui::Center(w.Find("RightStick"));
    for (int step = 0; step < 200; ++step) {
        Vector3 d = goal - Where();
        d.y = 0.f;
        if (glm::length(d) < 1.f) return true;
        const float heading = Math::EulerAngles(PlayerMotor::Player->GetTransform().Rotation()).y;
        const float turn = std::remainder(glm::degrees(std::atan2(d.x, d.z)) - heading, 360.f);
        if (std::abs(turn) > 4.f) w.HoldStick(right, {std::copysign(std::abs(turn) > 20.f ? 40.f : 20.f, turn), 0.f}, 0.1, 2);
        else w.HoldStick(left, {0.f, 110.f}, 0.3);
    }
    return false;
}

inline IroncladControl& Volkhov(TestWorld& w) { return *w.Find("Volkhov").GetComponent<IroncladControl>(); }

} // namespace at_the_helm

inline void TakeVolkhovsHelm(TestWorld& w) {
    using namespace at_the_helm;
    w.Seconds(0.5);
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 110.f}, 2.0);
    w.Seconds(1.2);
    ASSERT_TRUE(w.Find("NearShipUI").ActiveInHierarchy()) << "she offers boarding";
    Tap(w, "BoardShipButton");
    IroncladControl& volkhov = Volkhov(w);
    ASSERT_TRUE(volkhov.PlayerOnShip);
    ASSERT_TRUE(WalkAlongTheDeckTo(w, volkhov.OperateShipPosition->GetTransform().Position())) << "along her deck to the helm";
    w.Seconds(1.2);
    ASSERT_TRUE(w.Find("NearBridgeUI").ActiveInHierarchy());
    Tap(w, "OperateShipButton");
    ASSERT_TRUE(volkhov.PlayerSailing);
}
