#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class TrainEngine;

// The driver of a train of the side the player fights: it starts the train once he comes within
// 600 m, changes its power and direction now and then, and turns it back when it strays too far
// from where it stood. A train he drives is left alone.
class TrainAI : public Component {
public:
    Ref<TrainEngine> RefTrainEngine;
    Vector3 StartPosition{0.f};
    bool ReturningToStartPosition = false;     // on its way back; no AI meanwhile
    float RangeAllowedFromStartPos = 500.f;

    void OnStart() override;

    // One decision: power and direction while running, or a start when he is near.
    void UpdateTrainAI();
    void StopReturningToStartPosition();
    // A decision every 10 to 59 s.
    Routine MainTimer();
    // Each second: beyond its range from the start the power reverses and the AI rests for 40 s.
    Routine MainTimerFast();

    static void Describe(TypeInfo<TrainAI>& t);

private:
    bool LeftToItself() const;
};
