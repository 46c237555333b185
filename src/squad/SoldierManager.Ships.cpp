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
    // Each man takes the next deck post after those already aboard, up to the ship's limit.
    DropMissing(ship->CrewBoarded);
    for (const ObjectRef& soldier : SoldiersFollowing) {
        const std::size_t post = ship->CrewBoarded.size();
        if (static_cast<int>(post) >= ship->MaxCrewBoarded) break;
        if (!soldier) continue;
        soldier->GetTransform().SetParent(&hull);
        if (places && post < places->SoldierPositions.size() && places->SoldierPositions[post])
            soldier->GetTransform().SetPosition(places->SoldierPositions[post]->GetTransform().Position());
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
