#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Physics.h"
#include "platform/Routine.h"

class FormationAI;
class FormationStats;
class Rigidbody;

// A formation's body: its sixteen slots and their layouts (line, column, wedge) with the blend from
// one to the next, the push toward the player or a march goal, the ground probe, and the speed its
// members walk to. Orders and the brain set its state; they never move it themselves.
class FormationMotor : public Component {
public:
    static constexpr int Slots = 16;
    static constexpr int LayoutEntries = 17;   // entries 0 to 15 used

    Ref<FormationStats> FromFormationStats;
    Ref<FormationAI> FromFormationAI;
    std::vector<ObjectRef> UnitPositions;      // 16 slots; member n stands at slot n - 1
    std::vector<Vector3> UnitLinePositions = std::vector<Vector3>(LayoutEntries, Vector3(0.f));
    std::vector<Vector3> UnitColumnPositions = std::vector<Vector3>(LayoutEntries, Vector3(0.f));
    std::vector<Vector3> UnitWedgePositions = std::vector<Vector3>(LayoutEntries, Vector3(0.f));
    // Further layouts the template may fill; nothing uses them.
    std::vector<Vector3> UnitWedgeInvertedPositions = std::vector<Vector3>(LayoutEntries, Vector3(0.f));
    std::vector<Vector3> UnitLineLoosePositions = std::vector<Vector3>(LayoutEntries, Vector3(0.f));
    std::vector<Vector3> UnitWedgeLoosePositions = std::vector<Vector3>(LayoutEntries, Vector3(0.f));
    std::vector<Vector3> UnitWedgeLooseInvertedPositions = std::vector<Vector3>(LayoutEntries, Vector3(0.f));
    Vector3 TargetWaypoint{0.f};               // march goal of state 3
    Vector3 StartPos{0.f};
    float RandomRotationSpeed = 0.f;           // heading offset while marching, × frame time × 100 degrees
    bool NearPlayer = false;                   // within 15 m
    float Speed = 0.f;                         // m/s, what the members walk to
    float SpeedMultiplier = 0.f;               // of every push; 0 never moves
    float RotationSpeed = 0.f;
    float rotationlastframe = 0.f;             // degrees
    int FormationState = 0;                    // 1 line, 2 column, 3 wedge
    int Opmode = 0;                            // 0 stand, 1 follow the player, 3 march to TargetWaypoint
    float SpeedCurrent = 0.f;                  // idle pace drawn while standing
    Ref<Rigidbody> FormationRigidbody;
    int Sector = 0;
    bool LineLerp = false, ColoumnLerp = false, WedgeLerp = false;
    float t = 0.f;                             // clock of the layout change
    RaycastHit RayHitDown;
    int raycastcounter = 0;
    float SlopeAngle = 90.f;                   // degrees; 90 on the level
    float SlopeFactor = 1.f;
    float WaypointAreaRange = 2.f;

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    Routine MainTimer();

    void Line();
    void Coloumn();
    void Wedge();
    void StopLineLerp();
    void StopColoumnLerp();
    void StopWedgeLerp();
    // Takes it off the formation manager's lists, refreshes the HUD's formation panel and destroys it.
    void DestroyFormation();

    static void Describe(TypeInfo<FormationMotor>& t);

private:
    Object* Slot(int i) const;
    void ResetSlotRotations();
    void Blend(const std::vector<Vector3>& layout, int first, float s);
    void Steer(float dt);
    void Push(float dt);
};
