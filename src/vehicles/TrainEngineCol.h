#pragma once
#include "platform/Component.h"

class TrainEngine;

// A locomotive's buffer sensor: a buffer stop (a trigger tagged "TrainBumper") entering it is the
// locomotive's buffer rule to judge.
class TrainEngineCol : public Component {
public:
    Ref<TrainEngine> RefTrainEngine;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<TrainEngineCol>& t);
};
