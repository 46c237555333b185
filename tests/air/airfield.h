#pragma once
// The airfield (tests/scenes/air/airfield.json) and the few reads every aircraft test makes.
#include <gtest/gtest.h>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "air/AirplaneManager.h"
#include "air/AirplaneMotor.h"
#include "platform/Object.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

inline TestWorld Airfield(uint32_t seed = 1) {
    TestWorld::Options options;
    options.Seed = seed;
    TestWorld w = TestWorld::Load("tests/scenes/air/airfield.json", options);
    w.Frames(1);
    return w;
}

struct Aircraft {
    Object& Body;
    AirplaneControl& Control;
    AirplaneMotor& Motor;
    AirplaneAI& AI;
};

inline Aircraft Plane(Object& o) {
    return {o, *o.GetComponent<AirplaneControl>(), *o.GetComponent<AirplaneMotor>(), *o.GetComponent<AirplaneAI>()};
}

// An aircraft from its template, made and started: the frame after it is made its start steps ran.
inline Aircraft Bring(TestWorld& w, const char* templateName, Vector3 at, float yaw = 0.f) {
    Object& o = w.Spawn(templateName, at, {0.f, yaw, 0.f});
    w.Frames(1);
    return Plane(o);
}

inline void PutPlayerAt(TestWorld& w, Vector3 at) {
    PlayerMotor::Instance->GetTransform().SetPosition(at);
    w.Frames(1);
}
