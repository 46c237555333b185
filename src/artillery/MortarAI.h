#pragma once
#include <vector>

#include "platform/Component.h"

class MortarControl;

// The crew brain of a mortar. On its timer (16 s, give or take a fifth) it switches its sensor on
// for a moment while anyone mans the mortar and the player does not, draws one of the enemies it
// has gathered, turns the mortar onto it, raises the barrel by the square of the range and fires.
// A drawn enemy who is dead, wrecked or gone costs that step its shot and leaves the list.
class MortarAI : public Component {
public:
    Ref<MortarControl> RefMortarControl;
    bool MortarSchoonerType = false;           // a ship's mortar: the bomb starts 6 m ahead
    bool MortarBargeType = false;              // a barge's mortar: officers do not crew it
    float TargetRangeSqr = 0.f;
    ObjectRef Detection;                       // the sensor object, on only while it senses
    ObjectRef TargetMain;
    std::vector<ObjectRef> Targets;            // gathered by the sensor
    int ReloadTime = 16, StdReloadTime = 16;   // seconds of the timer
    float BarrelElevation = 0.f;               // degrees: the barrel's local x angle last laid

    void OnStart() override;
    void OnEnable() override;

    Routine MainTimer();
    void MainProcessAI();
    void DetectColliderOn();
    void DetectColliderOff();
    void TargetAnalysis();
    void Aiming();
    void TargetDetection() {}
    void TargetSelection() {}

    static void Describe(TypeInfo<MortarAI>& t);
};
