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

// A fixture of the air tests, seeded, its first frame run.
inline TestWorld AirFixture(const char* path, uint32_t seed) {
    TestWorld::Options options;
    options.Seed = seed;
    TestWorld w = TestWorld::Load(path, options);
    w.Frames(1);
    return w;
}

inline TestWorld Airfield(uint32_t seed = 1) { return AirFixture("tests/scenes/air/airfield.json", seed); }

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
