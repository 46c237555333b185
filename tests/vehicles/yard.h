#pragma once
// The vehicle yard (tests/scenes/vehicles/yard.json) and the few reads every vehicle test makes.
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"

inline TestWorld Yard() {
    TestWorld w = TestWorld::Load("tests/scenes/vehicles/yard.json");
    w.Frames(1);
    return w;
}

struct Vehicle {
    Object& Body;
    TankControl& Control;
    TankMotor& Motor;
    TankAI& AI;
};

// A vehicle from its template, made and started: the frame after it is made its start steps ran.
inline Vehicle Bring(TestWorld& w, const char* templateName, Vector3 at, float yaw = 0.f) {
    Object& o = w.Spawn(templateName, at, {0.f, yaw, 0.f});
    w.Frames(1);
    return {o, *o.GetComponent<TankControl>(), *o.GetComponent<TankMotor>(), *o.GetComponent<TankAI>()};
}

inline void PutPlayerAt(TestWorld& w, Vector3 at) {
    PlayerMotor::Instance->GetTransform().SetPosition(at);
    w.Frames(1);
}
