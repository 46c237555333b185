#pragma once
// The field of the orders and distance-switch tests (tests/scenes/infantry/orders_field.json): the
// player stands on its ground at the origin before the first frame; people are copies of its
// prototypes set down on the ground.
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace orders {

constexpr float GroundHeight = 2.f;            // the field's ground, above the sea

// The field itself, or a fixture that includes it.
inline TestWorld Field(uint32_t seed = 1, std::string_view fixture = "tests/scenes/infantry/orders_field.json") {
    TestWorld w = TestWorld::Load(fixture, {.Seed = seed});
    PlayerMotor::Instance->GetTransform().SetPosition({0.f, GroundHeight, 0.f});
    return w;
}

inline SoldierAI& Brain(Object& o) { return *o.GetComponent<SoldierAI>(); }
inline SoldierMotor& Body(Object& o) { return *o.GetComponent<SoldierMotor>(); }

// A copy of a prototype, awake from this moment, at a point on the ground (height above it).
inline Object& SetDown(TestWorld& w, std::string_view prototype, Vector3 at) {
    at.y += GroundHeight;
    return w.PutIntoPlay(prototype, at);
}

// The player walks on the way he faces in short pushes of the left stick until the test holds.
inline void WalkUntil(TestWorld& w, const std::function<bool()>& done) {
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    const float push = 100.f;
    for (int i = 0; i < 400 && !done(); ++i) {
        w.HoldStick(stick, {0.f, push}, 0.2);
        w.Frames(1);                           // the finger is up a frame before it lands again
    }
    ASSERT_TRUE(done());
}

} // namespace orders
