/*
 * Passes buffer stops that touch the sensor on to its locomotive, filtering by tag first, then
 * dropping a missing or wrecked engine and the engine's own buffer.
 */
#include "vehicles/TrainEngineCol.h"

#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "vehicles/TrainEngine.h"

void TrainEngineCol::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Tag != "TrainBumper") return;
    TrainEngine* engine = RefTrainEngine.Get();
    if (!engine || engine->Destroyed) return;
    // Its own front buffer sits just before the sensor.
    if (other.GetObject().GetComponentInParent<TrainEngine>() == engine) return;
    // Both a fixed stop and another locomotive's buffer get this far.
    engine->TrainCollision(other.GetObject());
}

void TrainEngineCol::Describe(TypeInfo<TrainEngineCol>& t) { t.Field("RefTrainEngine", &TrainEngineCol::RefTrainEngine); }

REGISTER_COMPONENT(TrainEngineCol);
