// The player's soldiers at sea: carried aboard the ship he boards, out of sight while he sails, back
// on deck at anchor, and left where they stand when he goes ashore.
#include "squad/SoldierManager.h"

#include "naval/IroncladControl.h"
#include "naval/IroncladCrew.h"
#include "naval/IroncladManager.h"

namespace {

IroncladControl* BoardedShip() {
    return IroncladManager::Instance ? IroncladManager::Instance->ActiveIroncladControl.Get() : nullptr;
}

} // namespace

void SoldierManager::SoldiersBoardShip() {
    IroncladManager* ships = IroncladManager::Instance;
    IroncladControl* ship = BoardedShip();
    if (!ships || !ship || !ships->ActiveIronclad) return;
    Object& hull = *ships->ActiveIronclad;
    const IroncladCrew* places = ship->RefIroncladCrew.Get();
    const std::size_t room = ship->MaxCrewBoarded > 0 ? static_cast<std::size_t>(ship->MaxCrewBoarded) : 0;
    for (std::size_t i = 0; i < SoldiersFollowing.size() && i < room; ++i) {
        const ObjectRef soldier = SoldiersFollowing[i];
        if (!soldier) continue;
        soldier->GetTransform().SetParent(&hull);
        if (places && i < places->SoldierPositions.size() && places->SoldierPositions[i])
            soldier->GetTransform().SetPosition(places->SoldierPositions[i]->GetTransform().Position());
        ship->CrewBoarded.push_back(soldier);
    }
    SoldiersStayCommand();
    SoldiersFollowing.clear();
    SoldiersNear.clear();
}

void SoldierManager::SoldiersShipPassive() {
    if (IroncladControl* ship = BoardedShip())
        for (const ObjectRef& soldier : ship->CrewBoarded)
            if (soldier) soldier->SetActive(false);
}

void SoldierManager::SoldiersShipReactivate() {
    if (IroncladControl* ship = BoardedShip())
        for (const ObjectRef& soldier : ship->CrewBoarded)
            if (soldier) soldier->SetActive(true);
}

void SoldierManager::SoldiersExitShip() {
    IroncladControl* ship = BoardedShip();
    if (!ship) return;
    for (const ObjectRef& soldier : ship->CrewBoarded)
        if (soldier) soldier->GetTransform().SetParent(nullptr);
    ship->CrewBoarded.clear();
}
