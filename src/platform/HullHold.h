#pragma once
#include "platform/Component.h"

class Rigidbody;

// Keeps the body on its object afloat at the water level (WaterSurface::Level) plus its Draft, the
// only buoyancy the engine has. Held (mode 0): gravity off and height, roll and pitch frozen, so
// forces move the hull only across the water and about its mast. Sprung (mode 1): gravity off and a
// damped spring pulls the height to the line and the deck level, so a push can rock it. A kinematic
// body is left where it is; whatever moves the object itself (a sinking wreck) is not fought in
// mode 0.
class HullHold : public Component {
public:
    int Mode = 0;                      // 1 sprung; any other value held
    float Draft = 0.f;                 // the object's height above the level, metres
    float Stiffness = 4.f;             // sprung: 1/s² per metre off the line
    float Damping = 3.f;               // sprung: 1/s
    float UprightStiffness = 4.f;      // sprung: 1/s² per radian of heel
    float UprightDamping = 3.f;        // sprung: 1/s

    float WaterLine() const;           // the height the object's origin is held at

    void OnStart() override;
    void OnPhysicsStep() override;

    static void Describe(TypeInfo<HullHold>& t);

private:
    Rigidbody* Body() const;
};
