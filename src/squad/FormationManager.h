#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class FormationMotor;

// The player's formations, the friendly formations near him and the one the formation panel
// commands, with the panel's orders and the members' replies. Marching and keeping order is the
// formation body's, breaking up when an enemy comes close its brain's.
class FormationManager : public Component {
public:
    static FormationManager* Instance;

    std::vector<ObjectRef> Formations;         // the player's, the newest last
    std::vector<ObjectRef> FormationsNear;     // inside the player's command sensor
    ObjectRef ActiveFormation;                 // the one the panel commands
    TemplateRef FormationSPrefab;              // a formation of side 1 (Finnish)
    TemplateRef FormationNPrefab;              // a formation of side 2 (Soviet)
    ObjectRef Formation;                       // the one made last

    void OnCreate() override;
    void OnDestroy() override;

    // Shows the HUD's formation panel exactly while a formation is near.
    void UddateFormationButtons();
    // Forms up his followers and the men near him in no formation in the newest formation, a new
    // one when there is none or it is full; both lists are emptied. A new one carries his side's
    // formation tag and its own trigger, so his command sensor lists it as he comes near.
    void AddSoldiersToFormation();
    // A new formation of his side where he stands, the commanded one, in line.
    void NewFormation();
    // The last one made becomes the commanded one.
    void CreateFormation();
    // The commanded formation's men leave it where they stand and it is removed.
    void BreakFormation();
    // The same for the formation given, which its brain breaks up; the panel follows.
    void BreakFormationAuto(Object* formation);
    // A formation about to be destroyed leaves both lists; where it stood in his command sensor, its
    // panels go as when he walks off from it, since a destroyed trigger reports no leave.
    void FormationGone(const Object& formation);
    void FormationChargeForward();
    void FormationColoumn();
    void FormationLine();
    void FormationFollow();
    void FormationStay();

    static void Describe(TypeInfo<FormationManager>& t);

private:
    FormationMotor* ActiveMotor() const;
    // Its men leave it where they stand, each his own again.
    void FreeMembers(Object& formation);
};
