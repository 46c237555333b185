#pragma once
#include "platform/Component.h"

class ReindeerMotor;

// Every 2 s looks whether the player stands within a square of 8 m round the reindeer and now and
// then sends its motor to him or back to wandering.
class ReindeerAI : public Component {
public:
    Ref<ReindeerMotor> RefReindeerMotor;
    bool PlayerNear = false;

    void OnEnable() override;
    Routine CheckPlayerNearTimer();
    void CheckPlayerNear();

    static void Describe(TypeInfo<ReindeerAI>& t);
};
