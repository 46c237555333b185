#pragma once
// The flight range (tests/scenes/air/flight_range.json): open ground, a raised hill and a shed, the
// player with his HUD. Aircraft come from their templates, parked by their pilots (Passive) so that
// only the test decides what they do.
#include "airfield.h"
#include "platform/Rigidbody.h"
#include "platform/ui.h"

inline TestWorld FlightRange() {
    TestWorld w = TestWorld::Load("tests/scenes/air/flight_range.json");
    w.Frames(1);
    return w;
}

inline Aircraft Parked(TestWorld& w, const char* templateName, Vector3 at, float yaw = 0.f) {
    Aircraft a = Bring(w, templateName, at, yaw);
    a.Control.Passive = true;
    return a;
}

// Puts the aircraft where the test flies it from, at the speed given (world axes).
inline void Place(Aircraft& a, Vector3 at, Vector3 velocity, Vector3 euler = Vector3(0.f)) {
    Rigidbody& body = *a.Motor.PlaneRigidbody;
    body.Teleport(at, Math::Euler(euler));
    body.SetVelocity(velocity);
    body.SetAngularVelocity(Vector3(0.f));
}

// The AI pilot's engine on: the flight model then follows the pilot's four outputs.
inline void FlyByAI(Aircraft& a) {
    a.Control.PilotAI = true;
    a.Control.EngineStart();
}

// The player walks up to the aircraft (within 8 m), waits for its near check and taps Board.
inline void Board(TestWorld& w, Aircraft& a) {
    const Transform& t = a.Body.GetTransform();
    PutPlayerAt(w, t.Position() + t.Right() * 7.f);
    w.Seconds(2.1);
    ui::Click(w.Find("BoardAirplaneButton"));
    w.Frames(1);
}

inline float Pitch(const Aircraft& a) { return a.Body.GetTransform().EulerAngles().x; }
