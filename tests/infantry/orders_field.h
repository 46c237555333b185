#pragma once
// The field of the orders and distance-switch tests (tests/scenes/infantry/orders_field.json): the
// player stands on its ground at the origin before the first frame; people are copies of its
// prototypes set down on the ground.
#include <string_view>

#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace orders {

constexpr float GroundHeight = 2.f;            // the field's ground, above the sea

inline TestWorld Field(uint32_t seed = 1) {
    TestWorld w = TestWorld::Load("tests/scenes/infantry/orders_field.json", {.Seed = seed});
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

} // namespace orders
