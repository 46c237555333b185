#include "vehicles/TrainEngine.h"

#include "artillery/Gun42PounderControl.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/World.h"

void TrainEngine::UpdateHP() {
    if (HP > 0.f || GetObject().DestroyPending()) return;
    Destroy(&GetObject());
}

void TrainEngine::Describe(TypeInfo<TrainEngine>& t) {
    t.Field("HP", &TrainEngine::HP)
        .Field("HitByPlayer", &TrainEngine::HitByPlayer)
        .Field("FrontCannonScript", &TrainEngine::FrontCannonScript)
        .Field("BoardPos", &TrainEngine::BoardPos)
        .Field("FrontCannonCamera", &TrainEngine::FrontCannonCamera)
        .Field("FrontCamera", &TrainEngine::FrontCamera);
    t.Method("UpdateHP", &TrainEngine::UpdateHP);
}

REGISTER_COMPONENT(TrainEngine);
