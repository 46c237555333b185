#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class IroncladControl;

// Puts a warship's visible crew on deck: soldiers of the ship's side at its marker points,
// parented to the ship, some manning its mortar or gun posts; and sets the player's carried squad
// ashore. Small craft are crewed at start, the others on the player's first boarding.
class IroncladCrew : public Component {
public:
    Ref<IroncladControl> RefIroncladControl;       // the ship on this object when not given
    std::vector<ObjectRef> GunnerPositions;        // gunners and deck crew, in order
    std::vector<ObjectRef> SoldierPositions;       // troops; carried soldiers stand here, by boarding order

    void OnStart() override;

    void CrewSetup();
    void DisembarkSoldiers();
    void CrewKinematic();
    void EmbarkSoldiers() {}

    static void Describe(TypeInfo<IroncladCrew>& t);

private:
    IroncladControl* Ship();
    Object* PlaceCrewman(int side, const ObjectRef& marker, const Quaternion& facing);
    void DeckCrewSpawn(int side, const std::vector<ObjectRef>& markers, int count);
    void ConfederateIroncladCrewSpawn();
    void MortarBargeCrewSpawn(int side);
    void MortarSchoonerCrewSpawn();
    void MortarCrew(int side);
};
