#pragma once
#include "platform/Component.h"

class Camera;
class Gun42PounderControl;

// A train's engine: its hit points, its front gun with the place a player leaving it is put, and
// its two cameras. Running the train is the vehicle subsystem's.
class TrainEngine : public Component {
public:
    float HP = 100.f;
    bool HitByPlayer = false;                  // the last shell that struck it was the player's
    Ref<Gun42PounderControl> FrontCannonScript;   // the front heavy gun, if any
    ObjectRef BoardPos;                        // where the player stands after leaving that gun
    Ref<Camera> FrontCannonCamera;             // the front gun's view
    Ref<Camera> FrontCamera;                   // the front view

    // At 0 hit points or below the locomotive is destroyed; nothing otherwise.
    void UpdateHP();

    static void Describe(TypeInfo<TrainEngine>& t);
};
