#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class RailroadNavCol;
class RotatorGeneric;
class TrainEngine;

// A car behind a locomotive: it runs at its locomotive's speed and steers from node to node by
// itself, turning about when its locomotive does.
class TrainCar : public Component {
public:
    Ref<TrainEngine> RefTrainEngine;
    std::vector<Ref<RotatorGeneric>> WheelRefRotatorGeneric;
    Ref<RailroadNavCol> ForwardNavCol;
    Ref<RailroadNavCol> ReverseNavCol;
    bool InsideNavCol = false;
    bool Reverse = false;
    float SpeedCurrent = 0.f;
    Vector3 Direction{0.f, 0.f, 1.f};

    void OnStart() override;
    void OnFrame() override;

    void NewRailDirection(RailroadNavCol* node);
    // Faces the node ahead (or away from the node behind); without that node it is left as it is.
    void CourseCorrection();
    // Each second: the wheels turn with the speed and the facing is corrected.
    Routine MainTimer();

    static void Describe(TypeInfo<TrainCar>& t);
};
