#pragma once
#include <vector>

#include "platform/Component.h"

class FormationMotor;

// The player's formations, the friendly formations near him and the one the formation panel
// commands, with the panel's orders. Marching and keeping order is the formation body's.
class FormationManager : public Component {
public:
    static FormationManager* Instance;

    std::vector<ObjectRef> Formations;         // the player's, the newest last
    std::vector<ObjectRef> FormationsNear;     // inside the player's command sensor
    ObjectRef ActiveFormation;                 // the one the panel commands

    void OnCreate() override;
    void OnDestroy() override;

    // Shows the HUD's formation panel exactly while a formation is near.
    void UddateFormationButtons();
    void BreakFormation();
    void FormationChargeForward();
    void FormationColoumn();
    void FormationLine();
    void FormationFollow();
    void FormationStay();

    static void Describe(TypeInfo<FormationManager>& t);

private:
    FormationMotor* ActiveMotor() const;
};
