#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

// A formation's sheet: its side, its members in joining order, their health by slot and its
// morale. Joining and leaving are the members' own work.
class FormationStats : public Component {
public:
    static constexpr int MaxSoldiers = 16;     // more than 15 counts as full

    int Faction = 1;                           // 1 or 2
    std::vector<ObjectRef> Soldiers;
    std::vector<float> SoldierHealth;          // by slot, 16 entries after start
    float totalsoldierhealth = 0.f;
    float FormationHealth = 0.f;               // the average of SoldierHealth
    float FormationMorale = 0.f;
    // Descriptive values a template may fill.
    int FormationId = 0, FormationType = 0;
    std::string FormationName;
    bool PlayerControlled = false;
    int SoldiersInFormation = 0;
    bool Formation8 = false;
    float FormationXP = 0.f, OfficerSkill = 0.f;
    ObjectRef HomeBarracks;
    Vector3 StartPos{0.f};
    bool RocketIsSetup = false;
    ObjectRef FormationInfoDisplayText;

    void OnStart() override;
    void FormationHealthUpdate();

    static void Describe(TypeInfo<FormationStats>& t);
};
