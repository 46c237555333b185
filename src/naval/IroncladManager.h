#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class BuildManager;
class IroncladControl;
class IroncladMotor;

// How the rest of the game finds the player at sea: the ship he stands near or on, the one he boarded
// last, the barge he may tow, whether he is aboard, the ships of his side near his flagship and those
// following it; and the flagship panel's three fleet commands. The ships fill these fields.
class IroncladManager : public Component {
public:
    static IroncladManager* Instance;

    ObjectRef PlayersIronclad;                     // boarded last; never cleared
    ObjectRef ActiveIronclad;                      // near or aboard; every ship panel acts on it
    Ref<IroncladControl> ActiveIroncladControl;    // set with ActiveIronclad, never cleared
    ObjectRef ActiveBarge;
    bool PlayerOnShip = false;
    std::vector<ObjectRef> ShipsNear;              // the flagship's sensor fills it
    std::vector<ObjectRef> ShipsFollowing;
    Ref<IroncladMotor> RefIroncladMotor;
    ObjectRef MineCSA, MineUnion;

    void OnCreate() override;
    void OnDestroy() override;

    void ShipsFollow();
    void ShipsStay();
    void ShipsCharge();
    // The player's mine of side 1 or side 2, dropped astern of ActiveIronclad.
    void TorpedoMineCSA();
    void TorpedoMineUnion();

    static void Describe(TypeInfo<IroncladManager>& t);

private:
    void DropMine(TemplateRef BuildManager::*mine, ObjectRef& laid);
};
