#pragma once
#include <vector>

#include "infantry/TargetList.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Routine.h"

class FormationCTRL;
class FormationMotor;
class FormationStats;

// A formation's brain: every 6 s it puts the formation to rest when the player is far, marches a
// standing one on its side's objective, drops targets that went away, breaks the formation up when
// an enemy comes within 15 m and otherwise halts it and hands its targets to its members.
class FormationAI : public Component {
public:
    static constexpr float BreakDistance = 15.f;   // metres: an enemy nearer breaks it up
    static constexpr float LoseDistance = 60.f;    // a target farther is dropped
    static constexpr float RestDistance = 700.f;   // the player farther puts it to rest

    Ref<FormationStats> FromFormationStats;
    Ref<FormationMotor> FromFormationMotor;
    Ref<FormationCTRL> FromFormationCTRL;
    int FixedFrameCount = 0;                   // physics steps since the sensor was pulsed
    ObjectRef FormationDetect;                 // the sensor object
    Vector3 Waypoint{0.f};
    TargetList Targets;                        // shared with the members it hands them to
    std::vector<ObjectRef> TargetsToRemove;
    float TargetDistance = 0.f;
    float distance = 0.f;
    int Faction = 1;                           // for the objective check, 1 or 2
    Vector3 RetreatPostion{0.f};

    void OnEnable() override;
    void OnPhysicsStep() override;

    Routine MainTimer();
    void StartMainTimer();
    void DisableByPlayerRange();
    void StrategicObjectiveCheck();
    void TargetAnalysis();
    void SendTargetsToSoldier();

    static void Describe(TypeInfo<FormationAI>& t);
};
