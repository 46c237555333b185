#pragma once
#include "platform/Component.h"

class Camera;

// A train's engine, as far as the player's knock-out needs it: its two cameras. Running the train
// is the vehicle subsystem's.
class TrainEngine : public Component {
public:
    Ref<Camera> FrontCannonCamera;     // the front gun's view
    Ref<Camera> FrontCamera;           // the front view

    static void Describe(TypeInfo<TrainEngine>& t);
};
