#pragma once
// The missile range (tests/scenes/air/missile_range.json): a 1200 m pad of "Terrain" round the
// origin and nothing beyond, the player with his HUD, the air-defence and missile managers. Target
// aircraft hang where they are put (their bodies held still), engines running, as a radar or a
// seeker meets them.
#include "airfield.h"
#include "platform/Rigidbody.h"

inline TestWorld MissileRange(uint32_t seed = 1) { return AirFixture("tests/scenes/air/missile_range.json", seed); }

inline Aircraft HangingTarget(TestWorld& w, Vector3 at, int faction = 3, const char* templateName = "FokkerXXI") {
    Aircraft a = Bring(w, templateName, at);
    a.Control.Passive = true;
    a.Motor.PlaneRigidbody->IsKinematic = true;
    a.Motor.PlaneRigidbody->Teleport(at, Quaternion(1.f, 0.f, 0.f, 0.f));
    a.Control.EngineOn = true;
    a.AI.Faction = faction;
    w.Frames(1);
    return a;
}

inline void MoveTarget(TestWorld& w, Aircraft& a, Vector3 to) {
    a.Motor.PlaneRigidbody->Teleport(to, Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(1);
}
