#pragma once
#include "platform/Component.h"

class RailroadNavCol;
class TrainCar;
class TrainEngine;

// The node sensor of a locomotive or a car: each rail node it enters makes its owner pick the next
// node and face it; leaving a node's trigger clears the owner's inside flag.
class TrainNavColDetect : public Component {
public:
    Ref<class TrainEngine> RefTrainEngine;
    Ref<TrainCar> RefTrainCar;
    bool TrainEngine = true;                   // on a locomotive, not a car
    Ref<RailroadNavCol> RefRailroadNavCol;     // the last node entered

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<TrainNavColDetect>& t);

private:
    void SetInside(bool inside) const;
};
