#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class FormationStats;

// A formation's body: its sixteen slots, its state, order and speed, and its removal. Marching,
// wheeling and keeping order are the squad subsystem's.
class FormationMotor : public Component {
public:
    Ref<FormationStats> FromFormationStats;
    std::vector<ObjectRef> UnitPositions;      // 16 slots; member n stands at slot n - 1
    float Speed = 0.f;                         // m/s
    int Opmode = 0;                            // 0 stay, 1 follow the player, 3 charge
    Vector3 TargetWaypoint{0.f};               // where a charge goes
    bool ColumnOrder = false;                  // column, else line

    // Takes it off the formation manager's lists, refreshes the HUD's formation panel and destroys it.
    void DestroyFormation();

    static void Describe(TypeInfo<FormationMotor>& t);
};
