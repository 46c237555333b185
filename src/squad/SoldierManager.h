#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The people and riders around the player and under his command, and the squad orders that act on
// them. The lists are filled by the player's command sensor; how a soldier carries out an order is
// his own body's and brain's.
class SoldierManager : public Component {
public:
    static SoldierManager* Instance;

    std::vector<ObjectRef> SoldiersNear;       // inside the player's command sensor
    std::vector<ObjectRef> SoldiersFollowing;
    std::vector<ObjectRef> SoldiersCommanded;
    std::vector<ObjectRef> CavalryNear;        // friendly riders inside the command sensor
    std::vector<ObjectRef> CavalryFollowing;

    TemplateRef CavalrySovietPrefab;           // side 2's rider; a cavalry camp's garrison

    void OnCreate() override;
    void OnDestroy() override;

    // Squad orders to the soldiers around the player; each soldier answers with a voice of his side.
    void SoldiersNearFollowCommand();
    void SoldiersStayCommand();
    void SoldiersChargeForward();                  // to 50 m ahead of the player
    void SoldiersNearCutTreesCommand();
    void DelaySoldiersCutTrees();
    // Crews the gun the player stands at from the soldiers near him (at least two).
    void ManCannon();

    // The planner of the player's side attacks the stronghold he stands at.
    void SetArmyTarget();
    void SoldiersMoveToMapTarget();

    static void Describe(TypeInfo<SoldierManager>& t);

private:
    template <typename Gun> void CrewGun(Gun& gun);
};
