#include "vehicles/TrainEngine.h"

#include "platform/Camera.h"
#include "platform/Describe.h"

void TrainEngine::Describe(TypeInfo<TrainEngine>& t) {
    t.Field("FrontCannonCamera", &TrainEngine::FrontCannonCamera).Field("FrontCamera", &TrainEngine::FrontCamera);
}

REGISTER_COMPONENT(TrainEngine);
